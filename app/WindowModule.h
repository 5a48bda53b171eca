#pragma once

#include <filesystem>

#include "Options.h"

// The game window lives in a module of its own (molar-window.so, built beside the binary), so that a
// headless run maps no window, audio or GL library. It is opened only from the binary's own folder, never
// from a path taken from the environment or the command line.
class WindowModule {
public:
    static constexpr const char* fileName = "molar-window.so";
    // The entry point the module exports: RunWindowed's status, or 2 when the window cannot open. It is
    // handed the binary's clock, which started with the process, long before the module was loaded.
    static constexpr const char* entryName = "MolarRunWindowed";
    using Clock = double (*)();
    using Entry = int (*)(const Options*, const char* contentDir, Clock millisecondsSinceExec);

    // Loads the module from beside the executable and runs the game in the window; 2, with a message on
    // stderr, when the module is missing or cannot be loaded.
    static int Run(const Options& options, const std::filesystem::path& contentDir,
                   const std::filesystem::path& executable);
};
