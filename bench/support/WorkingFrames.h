#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "platform/events/Subscription.h"

class BenchGame;

// The frames of a booted game in which the tool is at work, timed one per benchmark iteration: the
// game runs frame after frame until the tool works in one of a stage in play (and `alsoWhen` holds),
// and that frame is the iteration's time. Besides the median and 99th percentile of those frames it
// reports their physics share, the colliders and broadphase pairs the steps had, and the plaque
// fragments they removed.
class WorkingFrames {
public:
    explicit WorkingFrames(std::function<bool()> alsoWhen = nullptr);

    // Runs to the next working frame and times it; false, with the benchmark skipped, when the bot has
    // not used the tool for two minutes of game time.
    bool TimeNext(benchmark::State& state, BenchGame& game);
    void Report(benchmark::State& state);

private:
    std::function<bool()> _alsoWhen;
    bool _working = false;
    // Between a stage's start and its end.
    bool _playing = false;
    bool _workedThisFrame = false;
    int _fragmentsRemoved = 0;
    int _removedInTimedFrames = 0;
    std::vector<double> _frames;
    std::vector<double> _physics;
    double _colliders = 0;
    // Broadphase pairs, each tested by the narrow phase every step.
    double _pairs = 0;
    std::vector<Subscription> _subscriptions;
};
