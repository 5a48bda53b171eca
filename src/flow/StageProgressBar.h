#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Transform;

// A bar that eases its width (its x scale) toward the stage progress last reported.
class StageProgressBar : public Component {
public:
    void Awake() override;
    void Update() override;

private:
    Ref<Transform> _transformCached;
    float _targetScale = 0;
    std::vector<Subscription> _subscriptions;
};
