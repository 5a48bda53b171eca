/*
 * Draws the state of a balance run as a text bar. Show decides whether a report is worth printing,
 * by elapsed time on a terminal and by tenths of the stages elsewhere, and Bar formats it.
 */
#include "BalanceProgress.h"

#include <cstdio>
#include <ostream>
#include <string>

BalanceProgress::BalanceProgress(std::ostream& out, bool terminal)
    : _out(out), _terminal(terminal), _start(std::chrono::steady_clock::now()) {}

std::string BalanceProgress::Bar(const BalanceRunner::Progress& progress, double seconds, int width) {
    const double done =
        progress.stagesTotal > 0 ? static_cast<double>(progress.stagesDone) / progress.stagesTotal : 1;
    // 123 of 640 stages at width 20 gives 3.84, so 3 marks. The cap keeps `width - filled` from
    // going negative, which as a size_t would be huge.
    const int filled = std::min(width, static_cast<int>(done * width));
    const int whole = static_cast<int>(seconds);
    char tail[160];
    std::snprintf(tail, sizeof tail, "] %5d/%d stages  %d/%d runs done, %d playing  %d:%02d",
                  progress.stagesDone, progress.stagesTotal, progress.jobsDone, progress.jobsTotal,
                  progress.running, whole / 60, whole % 60);
    return "[" + std::string(static_cast<size_t>(filled), '#') +
           std::string(static_cast<size_t>(width - filled), '.') + tail;
}

void BalanceProgress::Show(const BalanceRunner::Progress& progress) {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - _start).count();
    const bool last = progress.jobsDone == progress.jobsTotal;
    if (_terminal) {
        // The first and the last report skip the throttle, so the final state is drawn.
        if (!last && _drawn && now - _shown < std::chrono::milliseconds(250)) return;
        // The carriage return goes back over the old bar; the escape sequence clears what a longer
        // one left behind.
        _out << "\r" << Bar(progress, seconds, 30) << "\x1b[K" << std::flush;
        _drawn = true;
        _shown = now;
        return;
    }
    // Without a terminal, one line each tenth of the way.
    const int tenth = progress.stagesTotal > 0 ? progress.stagesDone * 10 / progress.stagesTotal : 10;
    // The last report is printed even in an unchanged tenth, as when a failed job leaves stages
    // unplayed.
    if (tenth == _lastTenth && !(last && !_lastShown)) return;
    _lastTenth = tenth;
    _lastShown = last;
    _out << "balance: " << Bar(progress, seconds, 20) << "\n" << std::flush;
}

void BalanceProgress::Finish() {
    if (_terminal && _drawn) _out << "\n" << std::flush;
    _drawn = false;
}
