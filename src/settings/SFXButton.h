#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;

// Marks a button whose press asks for a sound: a positive click, a negative one or the cash register. The
// first flag set wins; none set, it stays silent.
class SFXButton : public Component {
public:
    static inline Event<> RequestNegativeSoundEffect{"SFXButton.RequestNegativeSoundEffect"};
    static inline Event<> RequestPositiveSoundEffect{"SFXButton.RequestPositiveSoundEffect"};
    static inline Event<> RequestPurchaseSoundEffect{"SFXButton.RequestPurchaseSoundEffect"};

    bool isPositive = true;
    bool isNegative = false;
    bool isPurchase = false;

    void Awake() override;

private:
    void OnClick() const;

    Ref<Button> _buttonCached;
    std::vector<Subscription> _subscriptions;
};
