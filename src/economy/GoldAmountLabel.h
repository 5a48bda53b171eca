#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Text;

// The balance on the heads-up display: set at once the first time, then bumped up with each change and
// eased back to its size.
class GoldAmountLabel : public Component {
public:
    static constexpr float scaleUp = 1.5f;
    static constexpr float easeRate = 2;
    static constexpr float bumpDelay = 0.01f;

    void Awake() override;
    void Update() override;

private:
    void OnGoldAmountChanged(int amount);

    Ref<Text> _label;
    int _currentAmount = 0;
    float _bumpDelayTimer = 0;
    bool _firstBumpIgnored = false;
    std::vector<Subscription> _subscriptions;
};
