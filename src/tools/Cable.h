#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Rigidbody;

// A plain cable view whose loose end follows the current tool's anchor; hidden while no tool holds it.
class Cable : public Component {
public:
    Ref<Transform> ControllSegment;

    void Awake() override;
    void LateUpdate() override;

    void OnToolTargetRegistered(Rigidbody* anchor);

    Rigidbody* toolTarget() const { return _toolTarget; }

private:
    Ref<Rigidbody> _toolTarget;
    Ref<Transform> _toolTargetTransform;
    std::vector<Subscription> _subscriptions;
};
