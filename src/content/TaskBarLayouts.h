#pragma once

// The two task bar forms the game does not show, kept as templates for designers to try in the HUD: the
// sliding bar of elements ("HUD_TaskBar") and the fixed two-or-three slot bar ("HUD_TaskBarController").
// The game's HUD shows the row of task widgets.
class TaskBarLayouts {
public:
    static constexpr const char* slidingBar = "HUD_TaskBar";
    static constexpr const char* slotBar = "HUD_TaskBarController";

    static void Register();
};
