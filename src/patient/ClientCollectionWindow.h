#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class Window;

// The window of the client collection, in place of the main menu: opened from the menu's button, closed by
// its own close control, which brings the menu back. Needs a Window on its object.
class ClientCollectionWindow : public Component {
public:
    Ref<Button> closeButton;
    Ref<Window> mainMenuWindow;

    void Awake() override;
    void OnDestroy() override;

private:
    Ref<Window> _window;
    std::vector<Subscription> _subscriptions;
};
