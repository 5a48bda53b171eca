#pragma once

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;

// The quit window's button that leaves the game through the publisher SDK's exit.
class QuitGameButton : public Component {
public:
    void Awake() override;

private:
    Ref<Button> _button;
    Subscription _click;
};
