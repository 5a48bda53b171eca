#pragma once

#include <chrono>
#include <iosfwd>

#include "BalanceRunner.h"

// The progress of a balance run on the terminal: one bar redrawn in place on a terminal, a plain line
// now and then otherwise (a log, CI).
class BalanceProgress {
public:
    BalanceProgress(std::ostream& out, bool terminal);

    void Show(const BalanceRunner::Progress& progress);
    // Ends the bar's line.
    void Finish();

    // "[#########...........]  123/640 stages   4/36 runs done, 15 playing   1:05"
    static std::string Bar(const BalanceRunner::Progress& progress, double seconds, int width);

private:
    std::ostream& _out;
    bool _terminal;
    std::chrono::steady_clock::time_point _start;
    std::chrono::steady_clock::time_point _shown;
    int _lastTenth = -1;
    bool _drawn = false;
    bool _lastShown = false;
};
