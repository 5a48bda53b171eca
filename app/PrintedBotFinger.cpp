/*
 * Each action becomes one flushed line in whole pixels, and writing it restarts the wait that
 * idle() measures.
 */
#include "PrintedBotFinger.h"

#include <cmath>

#include "ProcessClock.h"

PrintedBotFinger::PrintedBotFinger(std::ostream& out, double interval) : _out(out), _interval(interval) {}

// True before the first action, since _last starts far in the past.
bool PrintedBotFinger::idle() const {
    return MillisecondsSinceProcessStart() / 1000.0 - _last >= _interval;
}

void PrintedBotFinger::Write(const char* action, Vector2 position) {
    _out << "finger " << action << " " << std::lround(position.x) << " " << std::lround(position.y)
         << std::endl;
    _last = MillisecondsSinceProcessStart() / 1000.0;
}
