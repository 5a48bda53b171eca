#pragma once

class GameObject;

// The sound, music, vibration and notification switches: round buttons in a row of the options window,
// each showing its icon when on and the icon struck through when off; and the gear that opens the window.
// The icons are painted by code.
class SettingsSwitchesBuilder {
public:
    static constexpr const char* soundOn = "UI_SoundOn";
    static constexpr const char* soundOff = "UI_SoundOff";
    static constexpr const char* musicOn = "UI_MusicOn";
    static constexpr const char* musicOff = "UI_MusicOff";
    static constexpr const char* vibrationOn = "UI_VibrationOn";
    static constexpr const char* vibrationOff = "UI_VibrationOff";
    static constexpr const char* notificationsOn = "UI_NotificationsOn";
    static constexpr const char* notificationsOff = "UI_NotificationsOff";
    static constexpr const char* gear = "UI_Gear";

    // Paints the icons; safe to call again.
    static void Register();
    static void Build(GameObject& menu);
    // The four switches in a row across the top of `panel`, `y` below its top edge.
    static void BuildRow(GameObject& panel, float y);
};
