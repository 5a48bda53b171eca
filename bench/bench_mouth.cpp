// One frame of the mouth with the tool working, in the game as it runs: booted headless by its own
// session, the bot playing stage after stage from the first (each stage's real client, face and teeth set
// with its crusts, cavities and the rest, and the tool the stage hands out, steered through the pointer).
// Only the frames in which the tool is treating something are timed — logic, lifecycle and physics
// together, at the headless frame time of 1/60 s (five fixed steps in six frames) — and every repetition
// plays the same seeded frames. Reported: the median and the 99th percentile of those frames.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/BenchGame.h"
#include "tools/Tool.h"
#include "treatments/plaque/DecayFragment.h"

namespace {

// Frames without the tool at work in a row after which the bot is taken to be stuck.
constexpr int idleFramesAtMost = 60 * 120;

void BM_FullMouthFrame(benchmark::State& state) {
    BenchGame game;
    if (!game.Boot(state, {.seed = 7, .autoplay = true})) return;

    bool working = false;
    bool workedThisFrame = false;
    int fragmentsRemoved = 0;
    int removedInTimedFrames = 0;
    Subscription onWorking = Tool::Working.Subscribe([&](bool value) {
        working = value;
        workedThisFrame = workedThisFrame || value;
    });
    Subscription onRemoved = DecayFragment::Removed.Subscribe([&] { ++fragmentsRemoved; });

    std::vector<double> frames;
    std::vector<double> physics;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    double colliders = 0;
    // Broadphase pairs, each tested by the narrow phase every step.
    double pairs = 0;
    for (auto _ : state) {
        for (int idle = 0;; ++idle) {
            if (idle > idleFramesAtMost) {
                state.SkipWithError("the bot has not used the tool for two minutes of game time");
                return;
            }
            workedThisFrame = working;
            const int removedBefore = fragmentsRemoved;
            const double physicsBefore = game.physicsSeconds();
            const double seconds = game.TimedFrame();
            if (!workedThisFrame) continue;
            state.SetIterationTime(seconds);
            frames.push_back(seconds);
            physics.push_back(game.physicsSeconds() - physicsBefore);
            colliders += Physics::colliderCount();
            if (PhysicsWorld* world = PhysicsWorld::existing()) {
                pairs +=
                    world->dynamics().getBroadphase()->getOverlappingPairCache()->getNumOverlappingPairs();
            }
            removedInTimedFrames += fragmentsRemoved - removedBefore;
            break;
        }
    }
    if (game.SkipOnError(state)) return;
    const double count = static_cast<double>(frames.size());
    state.counters["p50_us"] = BenchGame::Percentile(frames, 0.5) * 1e6;
    state.counters["p99_us"] = BenchGame::Percentile(frames, 0.99) * 1e6;
    state.counters["physics_p50_us"] = BenchGame::Percentile(physics, 0.5) * 1e6;
    state.counters["physics_p99_us"] = BenchGame::Percentile(physics, 0.99) * 1e6;
    state.counters["colliders"] = count > 0 ? colliders / count : 0;
    state.counters["pairs"] = count > 0 ? pairs / count : 0;
    state.counters["removedPerFrame"] = count > 0 ? removedInTimedFrames / count : 0;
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
