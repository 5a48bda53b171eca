#pragma once

#include <string>

// One stage as one bot played it on one seed: a line of balance.csv.
struct BalanceRow {
    std::string list;  // the stage list's short name, e.g. "control"
    int stage = 0;     // as the player sees it, from 1
    unsigned seed = 0;
    std::string bot;         // "plain" or "human"
    std::string result;      // "won", "lost", or "stuck" when the bot could not finish it in time
    double gameSeconds = 0;  // from the start button to the finish
    double peakStress = 0;   // 0..1
    int gold = 0;            // the stage gold, before any rewarded multiply
    int treatments = 0;      // issues repaired

    bool operator==(const BalanceRow&) const = default;
};
