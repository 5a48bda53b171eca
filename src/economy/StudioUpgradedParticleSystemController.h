#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class ParticleSystem;

// A burst over the upgrade window, a moment after an upgrade is displayed.
class StudioUpgradedParticleSystemController : public Component {
public:
    float delayTime = 0.5f;

    void Awake() override;
    void Update() override;

private:
    Ref<ParticleSystem> _particleSystem;
    float _timer = 0;
    std::vector<Subscription> _subscriptions;
};
