#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;

// The radial fill that shows how far the tool's activation has come.
class ToolActivationTimerImage : public Component {
public:
    void Awake() override;

private:
    Ref<Image> _targetImage;
    std::vector<Subscription> _subscriptions;
};
