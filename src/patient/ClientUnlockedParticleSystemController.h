#pragma once

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class ParticleSystem;

// The burst that greets a newly met client, a moment after their window opens. Needs a ParticleSystem on
// its object.
class ClientUnlockedParticleSystemController : public Component {
public:
    float delayTime = 0.5f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    Ref<ParticleSystem> _particleSystemCached;
    float _delayTimer = 0;
    Subscription _subscription;
};
