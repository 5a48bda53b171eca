#pragma once

#include <filesystem>

#include "Options.h"

// A run in the game window: real frame time, the mouse as the finger, sound, screenshots at given game
// times and on F12. Returns the exit status. The clock tells how long the process has run, for the time to
// the first menu frame.
int RunWindowed(const Options& options, const std::filesystem::path& contentDir,
                double (*millisecondsSinceExec)());
