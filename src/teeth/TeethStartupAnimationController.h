#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Transform;

// Raises the teeth out of view while a stage waits for its start and lowers them into the mouth.
class TeethStartupAnimationController : public Component {
public:
    float moveAmount = 1;

    void Awake() override;

private:
    void OnStageStartupAnimation(float amount);

    Ref<Transform> _transformCached;
    Vector3 _startingPosition;
    Vector3 _targetPosition;
    std::vector<Subscription> _subscriptions;
};
