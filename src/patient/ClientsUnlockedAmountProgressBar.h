#pragma once

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class RectTransform;
class Text;

// How many of the clients have been met: a bar that grows with the share and its "met / all" label. Needs
// a RectTransform on its object.
class ClientsUnlockedAmountProgressBar : public Component {
public:
    static constexpr float minimumWidth = 50;
    static constexpr float maximumWidth = 575;

    Ref<Text> amountLabel;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnAmountChanged(int unlocked, int total);

    Ref<RectTransform> _transformCached;
    Subscription _subscription;
};
