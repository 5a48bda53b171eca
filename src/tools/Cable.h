#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"

class Rigidbody;

// A plain cable view whose loose end follows the current tool's anchor; hidden while no tool holds it.
class Cable : public Component {
public:
    Transform* ControllSegment = nullptr;

    void Awake() override;
    void LateUpdate() override;

    void OnToolTargetRegistered(Rigidbody* anchor);

    Rigidbody* toolTarget() const { return _toolTarget; }

private:
    Rigidbody* _toolTarget = nullptr;
    Transform* _toolTargetTransform = nullptr;
    std::vector<Subscription> _subscriptions;
};
