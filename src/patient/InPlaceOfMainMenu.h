#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Ref.h"

class Window;

// What a window does that takes the main menu's place while it is open: the menu closes, and the menu's
// cross-promotion video, which would show through, goes with it; both come back when the window closes.
class InPlaceOfMainMenu {
public:
    // Makes `window` do so for `mainMenu` from now on.
    static void Follow(Window& window, Ref<Window> mainMenu, std::vector<Subscription>& subscriptions);
    // The menu and its video off the screen now.
    static void Take(const Ref<Window>& mainMenu);
};
