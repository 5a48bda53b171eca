#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class Window;

// Announces a client met for the first time, in place of the main menu while it is open. Needs a Window on
// its object; closed by its own close control.
class ClientUnlockedWindow : public Component {
public:
    Ref<Window> mainMenuWindow;
    Ref<Button> closeButton;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    Ref<Window> _window;
    bool _settlePending = false;
    std::vector<Subscription> _subscriptions;
};
