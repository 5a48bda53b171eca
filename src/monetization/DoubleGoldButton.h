#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class CanvasGroup;
class Image;
class Sprite;

// The offer on the stage-finished window to multiply the stage's gold for watching a rewarded video. Its
// canvas group shows or hides the whole offer; it shows after a won stage when an ad is ready, and hides
// again once the reward is granted.
class DoubleGoldButton : public Component {
public:
    static inline Event<bool> DoubleGoldPurchaseLocation{"DoubleGoldButton.DoubleGoldPurchaseLocation"};
    static inline Event<> DoubleGoldPurchaseStarted{"DoubleGoldButton.DoubleGoldPurchaseStarted"};
    static inline Event<> MultiplyGoldRequested{"DoubleGoldButton.MultiplyGoldRequested"};

    static constexpr const char* placement = "double_mfzs";

    // The button's picture on an ordinary stage and on a bonus stage.
    const Sprite* defaultSprite = nullptr;
    const Sprite* bonusSprite = nullptr;

    void Awake() override;

private:
    void Refresh();
    void Hide();
    void OnClick();
    void OnClosed(bool earned);

    Ref<Button> _buttonCached;
    Ref<Image> _buttonImage;
    Ref<CanvasGroup> _canvasGroup;
    std::vector<Subscription> _subscriptions;
};
