#pragma once

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;

// Opens the publisher's privacy policy page.
class PrivacyPolicyButton : public Component {
public:
    void Awake() override;

private:
    Ref<Button> _button;
    Subscription _click;
};
