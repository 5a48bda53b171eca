#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;
class RectTransform;

// The backdrop of the activation timer, shown only while an activation is under way.
class ToolActivationTimerBackground : public Component {
public:
    void Awake() override;

private:
    Ref<RectTransform> _transformCached;
    Ref<Image> _backgroundImage;
    std::vector<Subscription> _subscriptions;
};
