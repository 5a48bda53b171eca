// One frame of the mouth with the tool working, in the game as it runs: booted headless by its own
// session, the bot playing stage after stage from the first (each stage's real client, face and teeth set
// with its crusts, cavities and the rest, and the tool the stage hands out, steered through the pointer).
// Only the frames in which the tool is treating something are timed — logic, lifecycle and physics
// together, at the headless frame time of 1/60 s (five fixed steps in six frames) — and every repetition
// plays the same seeded frames. Reported: the median and the 99th percentile of those frames.
#include <benchmark/benchmark.h>

#include "support/BenchGame.h"
#include "support/WorkingFrames.h"

namespace {

void BM_FullMouthFrame(benchmark::State& state) {
    BenchGame game;
    if (!game.Boot(state, {.seed = 7, .autoplay = true})) return;
    WorkingFrames frames;
    for (auto _ : state) {
        if (!frames.TimeNext(state, game)) return;
    }
    if (game.SkipOnError(state)) return;
    frames.Report(state);
    state.counters["gameSeconds"] = game.now();
}
BENCHMARK(BM_FullMouthFrame)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(4000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
