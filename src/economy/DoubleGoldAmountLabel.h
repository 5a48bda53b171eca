#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Text;

// The caption of the rewarded multiply offer: how many times the stage gold a video brings.
class DoubleGoldAmountLabel : public Component {
public:
    void Awake() override;

private:
    Ref<Text> _label;
    std::vector<Subscription> _subscriptions;
};
