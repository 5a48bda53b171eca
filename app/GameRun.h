#pragma once

#include <filesystem>

#include "Options.h"

// A headless run: fixed frame time, no window, no sound. Returns the exit status.
int RunHeadless(const Options& options, const std::filesystem::path& contentDir);
