/*
 * Chooses the directory for the player's data, creates it on request and names the prefs file in
 * it. Default() only builds a path and may return an empty one, which Ensure() turns into an
 * error.
 */
#include "platform/prefs/DataDirectory.h"

#include <cstdlib>
#include <system_error>

namespace {

// The XDG rules ignore relative values: they would resolve against whatever the working directory is.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    std::filesystem::path path(value);
    if (!path.is_absolute()) return {};
    return path;
}

}  // namespace

std::filesystem::path DataDirectory::Default() {
    std::filesystem::path xdg = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (!xdg.empty()) return xdg / "molar";
    // Reached also when XDG_DATA_HOME is set but relative, because the helper returns an empty
    // path for that too.
    std::filesystem::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty()) return home / ".local" / "share" / "molar";
    return {};
}

bool DataDirectory::Ensure(const std::filesystem::path& dir, std::string* error) {
    auto fail = [error](std::string text) {
        if (error != nullptr) *error = std::move(text);
        return false;
    };
    if (dir.empty()) return fail("no data directory: set HOME or XDG_DATA_HOME, or pass --data-dir");
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A directory that already exists sets no error, so repeated calls succeed.
    if (ec) return fail("cannot create " + dir.string() + ": " + ec.message());
    if (!std::filesystem::is_directory(dir, ec)) return fail(dir.string() + " exists and is not a directory");
    return true;
}

std::filesystem::path DataDirectory::PrefsFile(const std::filesystem::path& dir) {
    // Only joins the names: an empty dir would give a path relative to the working directory.
    return dir / "prefs.db";
}
