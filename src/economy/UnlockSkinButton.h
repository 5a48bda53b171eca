#pragma once

#include <vector>

#include "economy/SkinType.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;

// The shop's button that buys a random locked skin of one kind: pressable only while the balance covers the
// kind's price, and not while an unlock of that kind completes.
class UnlockSkinButton : public Component {
public:
    static inline Event<SkinType> UnlockRandomSkinRequested{"UnlockSkinButton.UnlockRandomSkinRequested"};

    SkinType type = SkinType::None;

    void Awake() override;

    void RefreshButton();
    int currentPrice() const { return _currentPrice; }

private:
    Ref<Button> _button;
    int _currentPrice = 0;
    std::vector<Subscription> _subscriptions;
};
