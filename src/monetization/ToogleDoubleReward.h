#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class Image;
class Toggle;

// The player's switch for the multiply offer: switched off, the offer cannot be tapped and is greyed with
// disableColor. Every stage starts with it on.
class ToogleDoubleReward : public Component {
public:
    Ref<Toggle> toogle;
    Ref<Button> doubleReward;
    Ref<Image> doubleRewardImage;
    Color disableColor{0.55f, 0.55f, 0.55f, 1};
    bool isOn = true;

    void Start() override;
    void Update() override;

private:
    void SetOfferEnabled(bool enabled);

    std::vector<Subscription> _subscriptions;
};
