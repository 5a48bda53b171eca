#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"

class Image;
class RectTransform;

// The backdrop of the activation timer, shown only while an activation is under way.
class ToolActivationTimerBackground : public Component {
public:
    void Awake() override;

private:
    RectTransform* _transformCached = nullptr;
    Image* _backgroundImage = nullptr;
    std::vector<Subscription> _subscriptions;
};
