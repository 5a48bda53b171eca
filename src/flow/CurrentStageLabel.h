#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Text;

// Shows the number of the requested stage, counted from 1, on its object's Text.
class CurrentStageLabel : public Component {
public:
    void Awake() override;

private:
    Ref<Text> _label;
    std::vector<Subscription> _subscriptions;
};
