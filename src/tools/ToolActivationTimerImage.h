#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"

class Image;

// The radial fill that shows how far the tool's activation has come.
class ToolActivationTimerImage : public Component {
public:
    void Awake() override;

private:
    Image* _targetImage = nullptr;
    std::vector<Subscription> _subscriptions;
};
