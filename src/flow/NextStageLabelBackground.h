#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;

// Lights the next stage's badge once the stage progress is full.
class NextStageLabelBackground : public Component {
public:
    void Awake() override;

private:
    Ref<Image> _image;
    std::vector<Subscription> _subscriptions;
};
