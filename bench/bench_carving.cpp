// One frame of sharpening and one of destruction, in the game as it runs, as bench_plaque times plaque:
// booted headless by its own session, one shipped stage spawned for every stage through the game's debug
// stage override, and the bot carving or grinding it through the pointer, stage after stage. Only the
// frames of that cleaning stage in which the tool is working are timed — logic, lifecycle and physics
// together, at the headless frame time. Reported: the median and the 99th percentile of those frames,
// and how many fragments the physics world held while they ran.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "platform/physics/Physics.h"
#include "support/BenchGame.h"
#include "support/WorkingFrames.h"
#include "teeth/TeethController.h"
#include "treatments/destruction/Destruction.h"
#include "treatments/sharpening/Sharpening.h"

namespace {

// Stage indexes from 0. control/7: a misshapen tooth after plaque.
constexpr int sharpeningStage = 7;
// teethDestruction/15: a broken part, and a misshapen tooth after it.
constexpr int destructionStage = 15;

template <class Treatment>
void TimeCleaningStage(benchmark::State& state, ToothIssueDefinition issue, const BenchGame::Settings& settings) {
    BenchGame game;
    if (!game.Boot(state, settings)) return;
    bool cleaning = false;
    int done = 0;
    int peakColliders = 0;
    Subscription onStage = TeethController::CleaningStageChanged.Subscribe(
        [&](ToothIssueDefinition current, ToothIssueDefinition, int) { cleaning = current == issue; });
    Subscription onDone = Treatment::Removed.Subscribe([&] { ++done; });
    WorkingFrames frames([&] {
        if (cleaning) peakColliders = std::max(peakColliders, Physics::colliderCount());
        return cleaning;
    });
    for (auto _ : state) {
        if (!frames.TimeNext(state, game)) return;
    }
    if (game.SkipOnError(state)) return;
    frames.Report(state);
    state.counters["done"] = done;
    state.counters["peakColliders"] = peakColliders;
    state.counters["gameSeconds"] = game.now();
}

void BM_SharpeningFrame(benchmark::State& state) {
    TimeCleaningStage<Sharpening>(state, ToothIssueDefinition::ShapeChange,
                                  {.seed = 7, .autoplay = true, .debugStage = sharpeningStage});
}
BENCHMARK(BM_SharpeningFrame)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_DestructionFrame(benchmark::State& state) {
    TimeCleaningStage<Destruction>(
        state, ToothIssueDefinition::Destruction,
        {.seed = 7, .autoplay = true, .debugStage = destructionStage, .flagsOn = {"teeth_destruction"}});
}
BENCHMARK(BM_DestructionFrame)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
