#pragma once

#include <vector>

#include "platform/math/Vector2.h"

class Button;
class GameObject;
class OptionsWindow;

// The options window: the sound, music, vibration and notification switches, the publisher's policy
// links, the channel's contact lines and a native ad; opened by gear buttons on the main menu and the HUD.
class OptionsWindowBuilder {
public:
    static constexpr const char* windowName = "OptionsWindow";
    static constexpr const char* closeButtonName = "CloseOptionsButton";

    // A gear named `name` on a screen.
    static Button& BuildOpenButton(GameObject& screen, const char* name, Vector2 anchor, Vector2 position);
    static OptionsWindow& Build(GameObject& canvas, const std::vector<Button*>& openButtons);
};
