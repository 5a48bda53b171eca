#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Writes and mends small settings files in the data directory so that a kill at any moment leaves either
// the old file or the new one, never an empty or half-written one.
class SettingsFile {
public:
    // Writes a temporary file beside `file`, flushes it to disk, renames it over `file` and flushes the
    // folder. False with the reason in *error; `file` is then untouched.
    static bool WriteAtomically(const std::filesystem::path& file, std::string_view text, std::string* error);
    // Renames a bad file to `<name>.bad-<time>` (another number when that is taken) and returns the new
    // path; nothing, with the reason in *error, when it cannot be renamed.
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string* error);
};
