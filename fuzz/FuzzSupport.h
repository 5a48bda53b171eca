#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/log/Log.h"

// What every fuzz target shares: a quiet log (the parsers log every bad line, which would drown the
// fuzzer's own output and slow it down), a private scratch folder, and a way to stop on a broken
// invariant so that the fuzzer keeps the input.
namespace fuzz {

inline void QuietLog() {
    static const bool done = [] {
        Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)done;
}

// A folder of this process's own, emptied on each call; in memory where the system has such a folder,
// as the targets that go through files write one per input and a disk's flushes would be most of the run.
inline std::filesystem::path FreshScratch(std::string_view name) {
    static const std::filesystem::path root =
        (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                    : std::filesystem::temp_directory_path()) /
        ("molar-fuzz-" + std::to_string(::getpid()));
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(root, ec);
        });
        return true;
    }();
    (void)removedAtExit;
    const std::filesystem::path dir = root / name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}

[[noreturn]] inline void Broken(const char* what) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

}  // namespace fuzz
