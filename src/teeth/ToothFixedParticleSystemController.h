#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class ParticleSystem;
class Tooth;

// Sparkles a tooth when it is fixed, and once more a set time after a successful stage.
class ToothFixedParticleSystemController : public Component {
public:
    // Seconds after a successful stage; shortened by one second when the component wakes.
    float stageFinishedDelay = 0;
    bool playOnStageFinished = true;

    void Awake() override;
    void Update() override;

private:
    void OnToothFixed(Tooth* tooth);
    void OnStageFinished(bool success);
    void Play();

    Ref<Tooth> _parentTooth;
    Ref<ParticleSystem> _particleSystem;
    float _stageFinishedBlinkTimer = 0;
    bool _blinkedOnEndStage = true;
    std::vector<Subscription> _subscriptions;
};
