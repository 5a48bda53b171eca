#pragma once

#include <filesystem>
#include <string>

// Where the game keeps what it writes for the player (the prefs database), following the XDG layout.
class DataDirectory {
public:
    // $XDG_DATA_HOME/molar, or $HOME/.local/share/molar when XDG_DATA_HOME is unset, empty or relative.
    // Empty when neither variable gives a usable location.
    static std::filesystem::path Default();
    // Creates the directory and its parents; false with a readable reason in *error otherwise.
    static bool Ensure(const std::filesystem::path& dir, std::string* error);
    static std::filesystem::path PrefsFile(const std::filesystem::path& dir);
};
