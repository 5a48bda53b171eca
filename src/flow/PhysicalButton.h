#pragma once

#include "platform/events/Subscription.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class Window;

// Clicks its button when the back key goes down while the button's window is open, as a tap would.
class PhysicalButton : public Component {
public:
    KeyCode triggerKey = KeyCode::Escape;

    void Start() override;

private:
    void OnButtonPressed(KeyCode key);

    Ref<Button> _button;
    Ref<Window> _parentWindow;
    Subscription _subscription;
};
