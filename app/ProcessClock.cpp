#include "ProcessClock.h"

#include <chrono>

namespace {

const auto processStart = std::chrono::steady_clock::now();

}  // namespace

double MillisecondsSinceProcessStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
}
