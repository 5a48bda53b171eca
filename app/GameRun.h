#pragma once

#include <filesystem>

#include "Options.h"

// One run of the game: loads the content, opens the store, boots the loader scene and steps frames with
// the fixed frame time until the run's length is reached or the game quits. Returns the exit status.
int RunGame(const Options& options, const std::filesystem::path& contentDir);
