// A headless first stage played by the bot, whole: the process starts, the bot taps the start button, treats
// every tooth and the stage is won. Reported as the played stage's game seconds per second of wall time
// (the budget is 500 times real time), the process's start-up included. Any error line on its console fails
// it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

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

}  // namespace

BENCHMARK_MAIN();
