#include "ProcessClock.h"

#include <chrono>
#include <fstream>

namespace {

const auto processStart = std::chrono::steady_clock::now();

// The main thread's time on and waiting for a CPU since the process began (its schedstat), read when
// this file's statics are made: what the loader spent before any of our code ran, which the clock above
// (started by a static too) cannot see. Zero where the kernel keeps no such figures.
double MillisecondsBeforeStatics() {
    std::ifstream in("/proc/self/schedstat");
    unsigned long long running = 0, waiting = 0;
    if (!(in >> running >> waiting)) return 0;
    return static_cast<double>(running + waiting) / 1.0e6;
}

const double beforeStatics = MillisecondsBeforeStatics();

}  // namespace

double MillisecondsSinceProcessStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
}

double MillisecondsSinceExec() {
    return beforeStatics + MillisecondsSinceProcessStart();
}
