// One frame of plaque cleaning, in the game as it runs: booted headless by its own session, the shipped
// stage with the most plaque (up to seven crusts on each jaw, 30 fragments a crust) spawned for every stage
// through the game's debug stage override, and the bot cleaning it with the drill through the pointer,
// stage after stage. Only the frames of the plaque cleaning in which the drill is scraping are timed —
// logic, lifecycle and physics together, at the headless frame time — and every repetition plays the same
// seeded frames. Reported: the median and the 99th percentile of those frames.
#include <benchmark/benchmark.h>

#include "support/BenchGame.h"
#include "support/WorkingFrames.h"
#include "teeth/TeethController.h"
#include "treatments/plaque/Decay.h"

namespace {

// control/99 of the shipped stage lists: plaque on 1..7 teeth of each jaw, nothing else.
constexpr int plaqueStage = 99;

void BM_PlaqueCleaningFrame(benchmark::State& state) {
    BenchGame game;
    if (!game.Boot(state, {.seed = 7, .autoplay = true, .debugStage = plaqueStage})) return;

    bool cleaningPlaque = false;
    int crustsCleaned = 0;
    Subscription onStage = TeethController::CleaningStageChanged.Subscribe(
        [&](ToothIssueDefinition current, ToothIssueDefinition, int) {
            cleaningPlaque = current == ToothIssueDefinition::Plaque;
        });
    Subscription onCleaned = Decay::Removed.Subscribe([&] { ++crustsCleaned; });
    // Only the frames of the plaque cleaning count: the stage's later issues are another tool's work.
    WorkingFrames frames([&] { return cleaningPlaque; });
    for (auto _ : state) {
        if (!frames.TimeNext(state, game)) return;
    }
    if (game.SkipOnError(state)) return;
    frames.Report(state);
    state.counters["crustsCleaned"] = crustsCleaned;
    state.counters["gameSeconds"] = game.now();
}
BENCHMARK(BM_PlaqueCleaningFrame)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(4000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
