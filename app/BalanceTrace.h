#pragma once

#include <string>
#include <string_view>
#include <vector>

// Follows a run's trace (one JSON object a line) for what the bot's stage lines do not tell: which stage
// record was spawned, the stage gold and the issues repaired. Fed as the file grows, in any pieces.
class BalanceTrace {
public:
    struct Attempt {
        int stage = 0;            // the stage number, from 0
        std::string spawned;      // the stage record's name, e.g. "control/03"
        double spawnedAt = 0;     // game time
        double progressedAt = 0;  // game time of the spawn, the start or the last repair
        bool started = false;
        bool finished = false;
        bool success = false;
        int gold = 0;
        int treatments = 0;
        double peakStress = 0;  // since the start button
    };

    void Feed(std::string_view text);

    // One per stage spawn, in order.
    const std::vector<Attempt>& attempts() const { return _attempts; }
    int finishedCount() const { return _finished; }
    // The game time of the last whole line.
    double lastTime() const { return _lastTime; }

private:
    void FeedLine(std::string_view line);

    std::string _partial;
    std::vector<Attempt> _attempts;
    int _finished = 0;
    double _lastTime = 0;
};
