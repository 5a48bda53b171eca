#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Text;

// The number of the stage after the one being played, counted from 1.
class NextStageLabel : public Component {
public:
    void Awake() override;

private:
    Ref<Text> _label;
    std::vector<Subscription> _subscriptions;
};
