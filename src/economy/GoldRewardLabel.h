#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Text;

// The stage gold on the stage-finished window, and what it becomes once the rewarded multiply is paid.
class GoldRewardLabel : public Component {
public:
    void Awake() override;

private:
    void Show(long long amount);

    Ref<Text> _label;
    int _goldAmount = 0;
    int _currentMulitpier = 1;
    std::vector<Subscription> _subscriptions;
};
