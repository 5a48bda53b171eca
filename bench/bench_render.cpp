// Drawing cost in the real window (Mesa under Xvfb in CI): one frame of the stage screen at 540 × 960 —
// logic, the scene, the canvas, the letterbox blit and the swap — and the time from process start to the
// first drawn main-menu frame. Needs a display: `make bench` starts an Xvfb when there is none.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "GameSession.h"
#include "platform/engine/Engine.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlRenderTarget.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/gl/UiRenderer.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiDrawListBuilder.h"
#include "platform/ui/UiQuery.h"
#include "platform/window/GameWindow.h"
#include "platform/window/WindowMemory.h"
#include "support/BenchGame.h"

extern char** environ;

namespace {

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_StageScreenFrame(benchmark::State& state) {
    // The window run draws what a headless boot cannot, so the session is started here as the window run
    // starts it; the guard still fails the benchmark on any error line.
    BenchGame errors;
    GameWindow window;
    // The heap the GL driver takes: with its context, its render target and programs, and inside the
    // drawing calls of every frame (its shader variants, the copies of textures and meshes). The rest of
    // the heap is the game's own.
    size_t driverHeap = 0;
    auto driverGrowth = [&driverHeap](size_t before) {
        const size_t after = WindowMemory::HeapBytes();
        if (after > before)
            driverHeap += after - before;
        else
            driverHeap -= std::min(driverHeap, before - after);
    };
    const size_t beforeWindow = WindowMemory::HeapBytes();
    const bool opened = window.Open("Molar Studio bench");
    driverGrowth(beforeWindow);
    if (!opened) {
        state.SkipWithError("no display: run under Xvfb (make bench starts one)");
        return;
    }
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / ("molar-bench-" + std::to_string(getpid()))).string();
    Options options;
    options.dataDir = dataDir;
    options.seed = 1;
    GameSession session;
    int status = 0;
    if (!session.Start(options, MOLAR_CONTENT_DIR, &status)) {
        state.SkipWithError("the content does not load");
        return;
    }
    Input::SetSource(&session.scriptedInput());
    const PixelRect viewport = window.viewport();
    const bool intoWindow = viewport.x == 0 && viewport.y == 0 &&
                            viewport.width == window.drawableSize().width &&
                            viewport.height == window.drawableSize().height;
    const size_t beforeRenderers = WindowMemory::HeapBytes();
    auto target = intoWindow ? nullptr : std::make_unique<GlRenderTarget>(viewport.width, viewport.height);
    SceneRenderer scene;
    UiRenderer ui;
    driverGrowth(beforeRenderers);
    UiDrawListBuilder builder;
    UiDrawList list;
    double renderSeconds = 0;
    double renderCpuSeconds = 0;
    auto frame = [&] {
        window.PollEvents();
        Engine::RunFrame(1.0f / 60.0f);
        const auto drawStart = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        size_t heap = WindowMemory::HeapBytes();
        // As the game draws: straight into a window its picture fills, off screen and blitted otherwise.
        if (intoWindow) {
            GlRenderTarget::Unbind();
        } else {
            target->Bind();
        }
        glViewport(0, 0, viewport.width, viewport.height);
        if (Camera* camera = Camera::main()) scene.Render(*camera, viewport.width, viewport.height);
        driverGrowth(heap);
        builder.Build(list);
        heap = WindowMemory::HeapBytes();
        ui.Render(list, viewport.width, viewport.height);
        if (!intoWindow) window.BlitToViewport(viewport.width, viewport.height);
        // The software GL draws on its own threads: the frame's drawing is done when they are.
        glFinish();
        renderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - drawStart).count();
        renderCpuSeconds += ThreadCpuSeconds() - cpuStart;
        window.SwapBuffers();
        driverGrowth(heap);
    };
    for (int i = 0; i < 10; ++i) frame();
    if (const RectTransform* start = UiQuery::FindActiveByName("StartGameButton")) {
        session.scriptedInput().Press(UiQuery::ScreenCenter(*start));
        session.scriptedInput().Release();
    }
    for (int i = 0; i < 120; ++i) frame();  // the teeth are in place after one second
    double sceneCalls = 0, uiCalls = 0, hiddenBatches = 0;
    renderSeconds = 0;
    renderCpuSeconds = 0;
    for (auto _ : state) {
        frame();
        sceneCalls += scene.lastDrawCalls();
        uiCalls += ui.lastDrawCalls();
        hiddenBatches += scene.lastHiddenBatches();
    }
    const double frames = std::max<double>(1, static_cast<double>(state.iterations()));
    state.counters["scene_draw_calls"] = sceneCalls / frames;
    state.counters["ui_draw_calls"] = uiCalls / frames;
    state.counters["draw_calls"] = (sceneCalls + uiCalls) / frames;
    state.counters["draw_calls_goal"] = 80;
    state.counters["hidden_batches"] = hiddenBatches / frames;
    state.counters["render_ms"] = renderSeconds * 1000.0 / frames;
    // The drawing thread's own processor time: with LP_NUM_THREADS=0 the software GL shades on it too, so
    // this is the whole drawing cost, much less shaken by a loaded machine than the wall time.
    state.counters["render_cpu_ms"] = renderCpuSeconds * 1000.0 / frames;
    constexpr double mb = 1024.0 * 1024.0;
    state.counters["peak_rss_mb"] = static_cast<double>(WindowMemory::PeakResidentBytes()) / mb;
    const size_t heap = WindowMemory::HeapBytes();
    const size_t textures = scene.textureCache().bytes() + ui.textureCache().bytes();
    const size_t meshes = scene.meshCache().bytes();
    state.counters["heap_mb"] = static_cast<double>(heap) / mb;
    state.counters["texture_mb"] = static_cast<double>(textures) / mb;
    state.counters["mesh_mb"] = static_cast<double>(meshes) / mb;
    // Heap the game holds itself, and with the driver's copies of what it uploaded: its share of the peak.
    // Pictures painted on their first upload count as the driver's here (at most texture_mb).
    const size_t gameHeap = heap > driverHeap ? heap - driverHeap : 0;
    state.counters["game_heap_mb"] = static_cast<double>(gameHeap) / mb;
    state.counters["game_share_mb"] = static_cast<double>(gameHeap + textures + meshes) / mb;
    state.counters["driver_heap_mb"] = static_cast<double>(std::min(driverHeap, heap)) / mb;
    state.counters["peak_rss_goal_mb"] = 120;
    session.Stop();
    std::filesystem::remove_all(dataDir);
    errors.SkipOnError(state);
}
BENCHMARK(BM_StageScreenFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

// Starts argv[0] with its standard output and error on one pipe, which the caller reads and closes.
FILE* SpawnReading(const std::vector<std::string>& argv, pid_t* pid) {
    int ends[2];
    if (pipe(ends) != 0) return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const int spawned = posix_spawn(pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (spawned != 0) {
        close(ends[0]);
        return nullptr;
    }
    return fdopen(ends[0], "r");
}

void BM_StartToFirstMainMenuFrame(benchmark::State& state) {
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / ("molar-start-" + std::to_string(getpid()))).string();
    // The game is started without a shell, its output (both streams) read through a pipe as it comes.
    const std::vector<std::string> argv = {MOLAR_BINARY, "--frames", "4", "--verbose", "--data-dir", dataDir};
    const std::regex line("first main-menu frame drawn (\\d+) ms after start");
    // The first start makes the sounds and the pictures it shows into the data directory's cache; the
    // starts after it read them back, as a player's do. The figure is the median of those.
    std::vector<double> later;
    std::vector<double> outside;
    double first = -1;
    for (auto _ : state) {
        // Seen from outside too: from just before the process is spawned to the line.
        const auto started = std::chrono::steady_clock::now();
        double seen = -1;
        pid_t game = -1;
        FILE* pipe = SpawnReading(argv, &game);
        if (pipe == nullptr) {
            state.SkipWithError("cannot start the game");
            return;
        }
        char buffer[512];
        double ms = -1;
        std::string error;
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            std::smatch match;
            std::string text(buffer);
            if (std::regex_search(text, match, line)) {
                ms = std::stod(match[1]);
                seen = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                           .count();
            }
            if (error.empty() && text.find("[error]") != std::string::npos) error = text;
        }
        fclose(pipe);
        int status = 0;
        waitpid(game, &status, 0);
        if (!error.empty()) {
            state.SkipWithError(("error logged: " + error).c_str());
            return;
        }
        if (ms < 0) {
            state.SkipWithError("the game drew no main-menu frame (no display?)");
            return;
        }
        if (first < 0) {
            first = ms;
        } else {
            later.push_back(ms);
            outside.push_back(seen);
        }
    }
    auto median = [](std::vector<double> values) {
        if (values.empty()) return 0.0;
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    };
    state.counters["ms_first_start"] = first;
    state.counters["ms_to_first_menu_frame"] = median(later);
    state.counters["ms_seen_from_outside"] = median(outside);
    state.counters["ms_goal"] = 100;
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_StartToFirstMainMenuFrame)->Iterations(6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
