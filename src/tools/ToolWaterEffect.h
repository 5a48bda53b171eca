#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class ParticleSystem;

// The water spray of a tool, flowing while the tool works.
class ToolWaterEffect : public Component {
public:
    void Awake() override;

    ParticleSystem* particleSystem() const { return _particleSystem; }

private:
    Ref<ParticleSystem> _particleSystem;
    std::vector<Subscription> _subscriptions;
};
