#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class ParticleSystem;

// A tool's working particles, emitted while the tool works.
class ToolWorkingParticleSystemController : public Component {
public:
    void Awake() override;

    ParticleSystem* particleSystem() const { return _particleSystem; }

private:
    Ref<ParticleSystem> _particleSystem;
    std::vector<Subscription> _subscriptions;
};
