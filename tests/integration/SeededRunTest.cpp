#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/JsonLines.h"
#include "support/Process.h"

namespace {

namespace fs = std::filesystem;

// A seeded run repeats exactly: the same stage lines, the same gold stored and the same number of every
// event in the trace. The recording was made before the engine's storage and references were reworked,
// so it pins that a change of the engine's insides changes nothing a player or a designer can see.
// A deliberate change of play records it again: MOLAR_RECORD_GOLDEN=1 writes what the run gave.
const fs::path golden = fs::path(MOLAR_GOLDEN_DIR) / "seed7-20-stages.json";

struct SeededRun {
    std::vector<std::string> stageLines;
    std::string gold;
    std::map<std::string, int> eventCounts;
    ProcessResult process;
};

SeededRun Play(int stages, int seed) {
    TempDirectory temp;
    const std::string data = (temp.path() / "data").string();
    SeededRun run;
    run.process = RunProcess({MOLAR_BINARY, "--headless", "--autoplay", "--stages", std::to_string(stages), "--seed",
                              std::to_string(seed), "--seconds", "3000", "--data-dir", data, "--trace",
                              (temp.path() / "t.jsonl").string()});
    std::istringstream out(run.process.out);
    for (std::string line; std::getline(out, line);) run.stageLines.push_back(line);
    for (const auto& event : ReadTraceEvents(temp.path() / "t.jsonl")) ++run.eventCounts[event["event"]];
    run.gold = RunProcess({MOLAR_BINARY, "prefs", "get", "Gold", "--data-dir", data}).out;
    while (!run.gold.empty() && run.gold.back() == '\n') run.gold.pop_back();
    return run;
}

TEST(SeededRunTest, TwentyAutoplayedStagesGiveTheRecordedLinesGoldAndEventCounts) {
    const SeededRun run = Play(20, 7);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.out << run.process.err;

    if (std::getenv("MOLAR_RECORD_GOLDEN") != nullptr) {
        const nlohmann::json recorded = {{"run", "--headless --autoplay --stages 20 --seed 7"},
                                         {"stageLines", run.stageLines},
                                         {"gold", std::stoi(run.gold)},
                                         {"eventCounts", run.eventCounts}};
        std::ofstream(golden) << recorded.dump(1) << "\n";
        GTEST_SKIP() << "recorded " << golden;
    }

    const nlohmann::json expected = nlohmann::json::parse(ReadFile(golden));
    EXPECT_EQ(run.stageLines, expected["stageLines"].get<std::vector<std::string>>());
    EXPECT_EQ(run.gold, std::to_string(expected["gold"].get<int>()));
    const auto expectedCounts = expected["eventCounts"].get<std::map<std::string, int>>();
    for (const auto& [name, count] : expectedCounts) {
        const auto found = run.eventCounts.find(name);
        EXPECT_EQ(found == run.eventCounts.end() ? 0 : found->second, count) << name;
    }
    for (const auto& [name, count] : run.eventCounts) {
        EXPECT_TRUE(expectedCounts.contains(name)) << name << " raised " << count << " times, never before";
    }
}

// Fifty stages in one process: the sanitizer build runs this too, so every destroy, respawn and handle of
// a long session is checked for memory faults.
TEST(SeededRunTest, FiftyAutoplayedStagesRunToTheEndInOneProcess) {
    const SeededRun run = Play(50, 3);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    ASSERT_EQ(run.stageLines.size(), 50u) << run.process.out;
    EXPECT_EQ(run.stageLines.back().rfind("stage 50  won", 0), 0u) << run.stageLines.back();
    EXPECT_EQ(run.process.err.find("ERROR"), std::string::npos) << run.process.err;
}

}  // namespace
