#pragma once

#include <map>
#include <string>
#include <vector>

#include "BalanceRow.h"

// What the rows of a balance run say, per list and bot, stage by stage over the seeds.
class BalanceStats {
public:
    struct Spread {
        double min = 0;
        double max = 0;
        double mean = 0;
    };
    struct Stage {
        int stage = 0;
        int seeds = 0;     // how many seeds played it
        int failures = 0;  // lost or stuck
        Spread seconds;
        Spread peakStress;
        Spread goldSoFar;  // the gold earned from the list's first stage up to this one, per seed
    };
    struct Line {
        std::string bot;
        std::vector<Stage> stages;  // in stage order
        int played = 0;
        int won = 0;
        int lost = 0;
        int stuck = 0;
    };
    struct List {
        std::string name;
        std::vector<Line> bots;  // "plain" first, then "human"
    };

    // Lists in the order they first appear in the rows.
    static std::vector<List> Aggregate(const std::vector<BalanceRow>& rows);
};
