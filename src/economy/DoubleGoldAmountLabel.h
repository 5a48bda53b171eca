#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"

class Text;

// The caption of the rewarded multiply offer: how many times the stage gold a video brings.
class DoubleGoldAmountLabel : public Component {
public:
    void Awake() override;

private:
    Text* _label = nullptr;
    std::vector<Subscription> _subscriptions;
};
