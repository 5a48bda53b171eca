#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;

// The finish screen's button to the publisher's more-games page, which only one channel shows, a little
// after the stage has ended.
class MoreGameButton : public Component {
public:
    static constexpr float showDelay = 3;

    Ref<Button> btn;

    void Awake() override;

    // Shows the button after the delay.
    void Show();

private:
    void SetShown(bool shown);

    std::vector<Subscription> _subscriptions;
};
