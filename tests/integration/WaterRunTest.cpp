#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/JsonLines.h"
#include "support/Process.h"

namespace {

namespace fs = std::filesystem;

// The water list's first stages, each with water on a tooth, played by the bot headless through the
// pointer only. Read back from what the run printed and traced, against the teeth the stage records name.
constexpr int stages = 3;

struct PlayedRun {
    ProcessResult result;
    std::vector<nlohmann::json> events;
};

PlayedRun Play(int seed) {
    TempDirectory temp;
    const std::string data = (temp.path() / "data").string();
    // The water list is the one of that flag, as a stored value turns it on.
    RunProcess({MOLAR_BINARY, "prefs", "set", "water_suction", "1", "--data-dir", data});
    PlayedRun run;
    run.result = RunProcess({MOLAR_BINARY, "--headless", "--autoplay", "--stages", std::to_string(stages),
                             "--seed", std::to_string(seed), "--seconds", "900", "--data-dir", data,
                             "--trace", (temp.path() / "t.jsonl").string()});
    run.events = ReadTraceEvents(temp.path() / "t.jsonl");
    return run;
}

// The teeth that a stage of the water list names with water.
std::multiset<int> NamedWater(int stage) {
    std::ifstream file(fs::path(MOLAR_CONTENT_DIR) / "stages" / "waterSuction.json");
    const nlohmann::json list = nlohmann::json::parse(file)["assets"];
    std::multiset<int> teeth;
    for (const auto& entry :
         list.at(static_cast<size_t>(stage)).value("teethIssues", nlohmann::json::array()))
        if (entry["issue"] == "SuckWater") teeth.insert(entry["id"].get<int>());
    return teeth;
}

class WaterRunTest : public ::testing::TestWithParam<int> {};

TEST_P(WaterRunTest, TheBotWinsAndTheWaterOfEveryNamedToothIsSuckedPaidAndFixedOnce) {
    const PlayedRun run = Play(GetParam());
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_EQ(std::count(run.result.out.begin(), run.result.out.end(), '\n'), stages) << run.result.out;
    EXPECT_EQ(run.result.out.find("lost"), std::string::npos) << run.result.out;

    int stage = -1;
    int stagesChecked = 0;
    std::multiset<int> fixed;
    int removedInStage = 0;
    auto checkStage = [&] {
        if (stage < 0) return;
        EXPECT_EQ(fixed, NamedWater(stage)) << "stage " << stage;
        EXPECT_EQ(removedInStage, static_cast<int>(fixed.size())) << "stage " << stage;
        ++stagesChecked;
        fixed.clear();
        removedInStage = 0;
    };
    // After the water of a tooth is gone: its gold, then the tooth's water fixed, before anything else.
    std::string waiting;
    for (const auto& e : run.events) {
        const std::string name = e["event"];
        if (name == "StagesController.StageStarted") {
            checkStage();
            stage = e["args"][0];
        } else if (name == "Water.Removed") {
            EXPECT_TRUE(waiting.empty()) << "water removed at t=" << e["t"] << " while " << waiting;
            waiting = "GoldController.RequestFloatingLabel";
            ++removedInStage;
        } else if (name == "GoldController.RequestFloatingLabel" && waiting == name) {
            EXPECT_GT(e["args"][0].get<int>(), 0);
            waiting = "Tooth.IssueFixed";
        } else if (name == "Tooth.IssueFixed" && e["args"][1] == "SuckWater") {
            EXPECT_EQ(waiting, name) << "water of tooth " << e["args"][0] << " fixed without its completion";
            fixed.insert(e["args"][0].get<int>());
            waiting.clear();
        }
    }
    checkStage();
    EXPECT_TRUE(waiting.empty()) << waiting;
    EXPECT_EQ(stagesChecked, stages);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WaterRunTest, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
