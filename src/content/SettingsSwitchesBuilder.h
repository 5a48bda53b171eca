#pragma once

class GameObject;

// The sound, music and vibration switches: round buttons down the right edge of the main menu, each showing
// its icon when on and the icon struck through when off. The icons are painted by code.
class SettingsSwitchesBuilder {
public:
    static constexpr const char* soundOn = "UI_SoundOn";
    static constexpr const char* soundOff = "UI_SoundOff";
    static constexpr const char* musicOn = "UI_MusicOn";
    static constexpr const char* musicOff = "UI_MusicOff";
    static constexpr const char* vibrationOn = "UI_VibrationOn";
    static constexpr const char* vibrationOff = "UI_VibrationOff";

    // Paints the icons; safe to call again.
    static void Register();
    static void Build(GameObject& menu);
};
