#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class ParticleSystem;

// Plays the particle system on its object once, a set time after a successful stage.
class StageFinishedConfettiController : public Component {
public:
    // Seconds from the end of a successful stage to the burst.
    float stageFinishedDelay = 0;

    void Awake() override;
    void Update() override;

private:
    Ref<ParticleSystem> _particleSystem;
    float _blinkTimer = 0;
    bool _readyToBlink = false;
    std::vector<Subscription> _subscriptions;
};
