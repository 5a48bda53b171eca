#pragma once

#include <optional>
#include <string_view>

// The line the bot prints for each finished stage:
// "stage <n from 1>  won |lost  <game seconds> s  peak stress <0..1>[  accuracy <0..1>]".
struct BalanceStageLine {
    int stage = 0;  // from 1
    bool won = false;
    double seconds = 0;
    double peakStress = 0;

    // Nothing for any other line.
    static std::optional<BalanceStageLine> Parse(std::string_view line);
};
