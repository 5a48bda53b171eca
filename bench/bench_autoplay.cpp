// A headless first stage played by the bot, whole: the process starts, the bot taps the start button, treats
// every tooth and the stage is won. Reported as the played stage's game seconds per second of wall time
// (the budget is 500 times real time), the process's start-up included. Any error line on its console fails
// it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>

#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/MeasuredRun.h"
#include "support/Process.h"

namespace {

namespace fs = std::filesystem;

void BM_AutoplayedStage(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / ("molar-bench-autoplay-" + std::to_string(::getpid()));
    const std::regex line(R"(stage 1  won +(\d+\.\d) s)");
    double gameSeconds = 0, wallSeconds = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        fs::remove_all(data);
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::string> args{MOLAR_BINARY, "--headless", "--autoplay", "--stages", "1", "--seconds", "600",
                                      "--seed", std::to_string(seed++), "--data-dir", data.string()};
        if (state.range(0) == 1) args.push_back("--human");
        ProcessResult run = RunProcess(args);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::smatch match;
        if (run.exitCode != 0 || !std::regex_search(run.out, match, line)) {
            state.SkipWithError(("the bot did not win: " + run.out + run.err).c_str());
            break;
        }
        // The console shows the game's warnings and errors on stderr.
        if (const size_t at = run.err.find("[error]"); at != std::string::npos) {
            state.SkipWithError(("error logged: " + run.err.substr(at, run.err.find('\n', at) - at)).c_str());
            break;
        }
        gameSeconds += std::stod(match[1]);
    }
    fs::remove_all(data);
    state.counters["stage_game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["times_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
// human:0 is the bot at its own pace; human:1 plays with a person's limits, and its stage_game_s is how
// long a first stage takes someone who knows the controls (under a minute is the aim).
BENCHMARK(BM_AutoplayedStage)->ArgName("human")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(8);

// The game seconds of every stage line the bot printed.
double StageSeconds(const std::string& out, int* stages) {
    static const std::regex line(R"(stage \d+  (won |lost) +(\d+\.\d) s)");
    double seconds = 0;
    *stages = 0;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) {
        seconds += std::stod((*it)[2]);
        ++*stages;
    }
    return seconds;
}

std::vector<std::string> AutoplayArgs(int stages, const fs::path& data) {
    return {MOLAR_BINARY, "--headless", "--autoplay", "--stages", std::to_string(stages), "--seed", "1",
            "--data-dir", data.string()};
}

// A seeded ten-stage headless run, whole: the sum of its stage lines' game seconds over the wall time of
// the process from its start to its exit.
void BM_AutoplayedRun(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / ("molar-bench-run-" + std::to_string(::getpid()));
    const int stages = static_cast<int>(state.range(0));
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        fs::remove_all(data);
        const MeasuredRun run = MeasuredRun::Of(AutoplayArgs(stages, data));
        int played = 0;
        gameSeconds += StageSeconds(run.out, &played);
        wallSeconds += run.wallSeconds;
        if (run.exitCode != 0 || played != stages) {
            state.SkipWithError(("the bot did not win every stage: " + run.out + run.err).c_str());
            break;
        }
        state.SetIterationTime(run.wallSeconds);
    }
    fs::remove_all(data);
    state.counters["times_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
BENCHMARK(BM_AutoplayedRun)->ArgName("stages")->Arg(10)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The peak resident memory of headless runs of 10, 100 and 200 stages, and what the runs grew by per stage.
// The first hundred stages meet most clients and treatments, and what is made on first use (a client's
// face, a tooth's crust) is made then; from there on a world rebuilt each stage should leave nothing
// behind, so the growth from 100 to 200 stages is the figure that must stay flat.
void BM_HeadlessPeakMemory(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / ("molar-bench-memory-" + std::to_string(::getpid()));
    std::map<int, long> peaks;
    for (auto _ : state) {
        for (const int stages : {10, 100, 200}) {
            fs::remove_all(data);
            const MeasuredRun run = MeasuredRun::Of(AutoplayArgs(stages, data));
            int played = 0;
            StageSeconds(run.out, &played);
            if (run.exitCode != 0 || played != stages) {
                state.SkipWithError(("the bot did not win every stage: " + run.err).c_str());
                fs::remove_all(data);
                return;
            }
            peaks[stages] = run.peakKilobytes;
        }
    }
    fs::remove_all(data);
    state.counters["peak10_MB"] = static_cast<double>(peaks[10]) / 1024;
    state.counters["peak100_MB"] = static_cast<double>(peaks[100]) / 1024;
    state.counters["peak200_MB"] = static_cast<double>(peaks[200]) / 1024;
    state.counters["first_growth_kB_per_stage"] = static_cast<double>(peaks[100] - peaks[10]) / 90;
    state.counters["growth_kB_per_stage"] = static_cast<double>(peaks[200] - peaks[100]) / 100;
}
BENCHMARK(BM_HeadlessPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// The audio, window and GL libraries a short headless run loads, as the dynamic loader reports them: a run
// that draws nothing and plays into a silent service needs none of them.
void BM_HeadlessLibraries(benchmark::State& state) {
    static const std::regex library(R"(calling init: \S*/(lib(SDL2\S*|GL\S*|EGL\S*|X11\S*|asound\S*|pulse\S*)))");
    std::vector<std::string> loaded;
    for (auto _ : state) {
        const MeasuredRun run = MeasuredRun::Of({MOLAR_BINARY, "--headless", "--frames", "2"}, {"LD_DEBUG=libs"});
        if (run.exitCode != 0) {
            state.SkipWithError(("the headless run failed: " + run.err.substr(0, 400)).c_str());
            return;
        }
        loaded.clear();
        for (auto it = std::sregex_iterator(run.err.begin(), run.err.end(), library); it != std::sregex_iterator();
             ++it) {
            if (std::find(loaded.begin(), loaded.end(), (*it)[1]) == loaded.end()) loaded.push_back((*it)[1]);
        }
    }
    std::string names;
    for (const std::string& name : loaded) names += (names.empty() ? "" : " ") + name;
    if (!names.empty()) state.SetLabel(names);
    state.counters["window_audio_libs"] = static_cast<double>(loaded.size());
}
BENCHMARK(BM_HeadlessLibraries)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
