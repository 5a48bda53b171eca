#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"

class ParticleSystem;

// The water spray of a tool, flowing while the tool works.
class ToolWaterEffect : public Component {
public:
    void Awake() override;

    ParticleSystem* particleSystem() const { return _particleSystem; }

private:
    ParticleSystem* _particleSystem = nullptr;
    std::vector<Subscription> _subscriptions;
};
