#pragma once

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;

// Opens the publisher's user agreement page.
class UserButton : public Component {
public:
    void Awake() override;

private:
    Ref<Button> _button;
    Subscription _click;
};
