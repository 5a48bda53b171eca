#pragma once

#include <string>
#include <vector>

// The game run as a process, as a player starts it, with what the system measured of it: its wall time
// from the start of the process to its exit, and its peak resident memory.
struct MeasuredRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    double wallSeconds = 0;
    long peakKilobytes = 0;

    // Runs argv[0] without a shell, its environment that of this process plus `extraEnv` ("NAME=value").
    static MeasuredRun Of(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {});
};
