// The cost of the frame loop itself in the booted game: a main-menu frame with thousands of extra
// components updating, so that later work can see what its systems add on top; and moving the mouth (the
// faces, the jaws and the teeth set of the first stage, once started) and reading back where every
// tooth's parts are, as the views following the jaws do.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "flow/StagesController.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/BenchGame.h"
#include "teeth/Tooth.h"

namespace {

long long updates = 0;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class Spinner : public Component {
public:
    void Update() override {
        _angle += 90.0f * Time::deltaTime();
        ++updates;
    }

private:
    float _angle = 0;
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    BenchGame game;
    if (!game.Boot(state, {})) return;
    Scene& scene = *SceneManager::activeScene();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) scene.CreateGameObject("spinner").AddComponent<Spinner>();
    game.Frame();  // runs the Starts
    updates = 0;
    for (auto _ : state) game.Frame();
    if (game.SkipOnError(state)) return;
    state.SetItemsProcessed(updates);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_TransformHierarchyMove(benchmark::State& state) {
    BenchGame game;
    if (!game.Boot(state, {})) return;
    // The first face and teeth set are built when the first stage starts.
    if (!game.StartStage()) {
        state.SkipWithError("the first stage did not start");
        return;
    }
    Scene& scene = *SceneManager::activeScene();
    GameObject* mouth = nullptr;
    for (GameObject* root : scene.rootObjects()) {
        if (root->name == "Mouth") mouth = root;
    }
    const std::vector<Tooth*> teeth =
        mouth != nullptr ? mouth->GetComponentsInChildren<Tooth>(true) : std::vector<Tooth*>{};
    if (teeth.empty()) {
        state.SkipWithError("the main scene has no mouth with a teeth set");
        return;
    }
    const Vector3 start = mouth->transform().position();
    float x = 0;
    for (auto _ : state) {
        mouth->transform().SetPosition(start + Vector3(x += 0.0001f, 0, 0));
        for (Tooth* tooth : teeth) {
            for (Transform* part : tooth->transform().children()) benchmark::DoNotOptimize(part->position());
        }
    }
    mouth->transform().SetPosition(start);
    if (game.SkipOnError(state)) return;
    state.counters["teeth"] = static_cast<double>(teeth.size());
}
BENCHMARK(BM_TransformHierarchyMove)->Unit(benchmark::kMicrosecond);

// Every frame of a seeded game of twenty stages played by the bot from the main menu on, the stage changes
// and the windows between stages included: the frame budget holds for the slowest frame, not the usual one.
void BM_SeededRunFrames(benchmark::State& state) {
    constexpr int stages = 20;
    // Game seconds after which a run that has not finished its stages is taken to be stuck.
    constexpr double gameSecondsAtMost = 1800;
    std::vector<double> frames;
    // The same frames in the thread's own CPU time: on a loaded machine the wall time of a frame is mostly
    // the scheduler's, and the CPU time is what the frame itself cost (waits on the disk left out).
    std::vector<double> cpuFrames;
    // What each frame raised of the stage's moments, to tell the slow frames apart in the frames file.
    std::vector<char> moments;
    for (auto _ : state) {
        BenchGame game;
        if (!game.Boot(state, {.seed = 7, .autoplay = true})) return;
        int finished = 0;
        char moment = '-';
        Subscription onFinished = StagesController::StageFinished.Subscribe([&](int, bool, bool) {
            ++finished;
            moment = 'F';
        });
        Subscription onSpawn =
            StagesController::RequestStageSpawn.Subscribe([&](int, StageConfig*) { moment = 'R'; });
        Subscription onStart =
            StagesController::StageStarted.Subscribe([&](int, StageConfig*) { moment = 'S'; });
        frames.clear();
        cpuFrames.clear();
        moments.clear();
        while (finished < stages) {
            if (game.now() > gameSecondsAtMost) {
                state.SkipWithError("the bot did not finish twenty stages in half an hour of game time");
                return;
            }
            const double cpuBefore = ThreadCpuSeconds();
            frames.push_back(game.TimedFrame());
            cpuFrames.push_back(ThreadCpuSeconds() - cpuBefore);
            moments.push_back(moment);
            moment = '-';
        }
        if (game.SkipOnError(state)) return;
        double sum = 0;
        for (double f : frames) sum += f;
        state.SetIterationTime(sum);
    }
    const auto slowest = std::max_element(frames.begin(), frames.end());
    const auto slowestCpu = std::max_element(cpuFrames.begin(), cpuFrames.end());
    // MOLAR_FRAMES_OUT=FILE writes every frame's game seconds, wall and CPU milliseconds, to find the slow
    // ones, and the stage's moment it raised: R the spawn request, S the start, F the finish, - none.
    if (const char* out = std::getenv("MOLAR_FRAMES_OUT")) {
        if (FILE* file = std::fopen(out, "w")) {
            for (size_t i = 0; i < frames.size(); ++i) {
                std::fprintf(file, "%.4f %.4f %.4f %c\n",
                             static_cast<double>(i) * GameSession::headlessFrameTime, frames[i] * 1e3,
                             cpuFrames[i] * 1e3, moments[i]);
            }
            std::fclose(file);
        }
    }
    state.counters["cpu_slowest_at_s"] =
        cpuFrames.empty() ? 0
                          : static_cast<double>(slowestCpu - cpuFrames.begin()) * GameSession::headlessFrameTime;
    state.counters["frames"] = static_cast<double>(frames.size());
    // Which frame it was, by its game seconds from the menu on, and how many went over the budget.
    state.counters["slowest_at_s"] =
        frames.empty() ? 0 : static_cast<double>(slowest - frames.begin()) * GameSession::headlessFrameTime;
    state.counters["over_2ms"] =
        static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double f) { return f > 2e-3; }));
    state.counters["max_ms"] = frames.empty() ? 0 : *slowest * 1e3;
    state.counters["p999_ms"] = BenchGame::Percentile(frames, 0.999) * 1e3;
    state.counters["p50_us"] = BenchGame::Percentile(frames, 0.5) * 1e6;
    state.counters["cpu_over_2ms"] = static_cast<double>(
        std::count_if(cpuFrames.begin(), cpuFrames.end(), [](double f) { return f > 2e-3; }));
    state.counters["cpu_max_ms"] = cpuFrames.empty() ? 0 : *slowestCpu * 1e3;
    state.counters["cpu_p999_ms"] = BenchGame::Percentile(cpuFrames, 0.999) * 1e3;
}
BENCHMARK(BM_SeededRunFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
