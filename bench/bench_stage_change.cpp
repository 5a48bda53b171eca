// The change from one stage to the next, in the game as it runs: booted headless by its own session, the
// bot plays each stage and taps the finished window's continue button, whose request makes the stages
// controller ask for the next stage — the clients spawners swap the bodies, the faces controller replaces
// the face and, on its FaceSpawned, the teeth controller destroys the old teeth set and builds the new one.
// Two figures a change: `destroy`, the end-of-frame sweep of the frame that asked (where the old client,
// face and teeth set are destroyed), and `whole`, the frames of the change from the one that asked to the
// one where the stress meter's leaving client, which lingers for its animation, is destroyed — less what
// the same frames cost when nothing changes, so that the figure is the change's own.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <chrono>
#include <vector>

#include "flow/ContinueButton.h"
#include "patient/FacesController.h"
#include "platform/engine/Engine.h"
#include "support/BenchGame.h"

namespace {

using Clock = std::chrono::steady_clock;

// The stress meter's client leaves 0.15 s after the request: nine frames at 1/60 s, and one for rounding.
constexpr int framesOfChange = 11;
// Game time after which a stage that did not end is taken to be stuck.
constexpr double stageSecondsAtMost = 300;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void BM_StageChange(benchmark::State& state) {
    BenchGame game;
    if (!game.Boot(state, {.seed = 7, .autoplay = true})) return;

    bool requested = false;
    int facesSpawned = 0;
    Clock::time_point rendered;
    // The headless game draws nothing; the renderer's place in the frame marks where the sweep begins.
    Engine::SetRenderer([&] { rendered = Clock::now(); });
    Subscription onRequest = ContinueButton::RequestNextStage.Subscribe([&] { requested = true; });
    Subscription onFace =
        FacesController::FaceSpawned.Subscribe([&](Face*, StageConfig*) { ++facesSpawned; });

    std::vector<double> destroys;
    // The asking frame up to its sweep: the new client, face and teeth set built, and the frame's logic.
    std::vector<double> spawns;
    std::vector<double> wholes;
    // The last frames before each request, as what a frame costs when no stage changes.
    std::vector<double> recent(framesOfChange, 0);
    size_t recentAt = 0;
    for (auto _ : state) {
        const double deadline = game.now() + stageSecondsAtMost;
        requested = false;
        double destroy = 0;
        for (;;) {
            if (game.now() > deadline) {
                state.SkipWithError("no stage change within five minutes of game time");
                return;
            }
            const Clock::time_point start = Clock::now();
            game.Frame();
            const Clock::time_point end = Clock::now();
            if (requested) {
                destroy = Seconds(rendered, end);
                spawns.push_back(Seconds(start, rendered));
                recentAt = 0;
                double whole = Seconds(start, end);
                for (int i = 1; i < framesOfChange; ++i) whole += game.TimedFrame();
                double usual = 0;
                for (double seconds : recent) usual += seconds;
                wholes.push_back(whole - usual);
                break;
            }
            recent[recentAt] = Seconds(start, end);
            recentAt = (recentAt + 1) % recent.size();
        }
        destroys.push_back(destroy);
        state.SetIterationTime(wholes.back());
    }
    if (game.SkipOnError(state)) return;
    state.counters["destroy_ms"] = BenchGame::Percentile(destroys, 0.5) * 1e3;
    state.counters["destroy_max_ms"] = destroys.empty() ? 0 : *std::max_element(destroys.begin(), destroys.end()) * 1e3;
    state.counters["spawn_ms"] = BenchGame::Percentile(spawns, 0.5) * 1e3;
    state.counters["whole_ms"] = BenchGame::Percentile(wholes, 0.5) * 1e3;
    state.counters["whole_max_ms"] = wholes.empty() ? 0 : *std::max_element(wholes.begin(), wholes.end()) * 1e3;
    state.counters["facesSpawned"] = facesSpawned;
}
// The first stages of a fresh game, each change once per repetition.
BENCHMARK(BM_StageChange)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(12)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
