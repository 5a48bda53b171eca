#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/JsonLines.h"
#include "support/Process.h"

namespace {

namespace fs = std::filesystem;

// The destruction list's first six stages, played by the bot headless: broken parts from the first stage
// on, a misshapen tooth in the sixth. Read back from what each run printed and traced, against the teeth
// the stage records name.
constexpr int stages = 6;

struct PlayedRun {
    ProcessResult result;
    std::vector<nlohmann::json> events;
};

class CarveAndDestroyTest : public ::testing::TestWithParam<int> {
protected:
    static PlayedRun Play(int seed) {
        TempDirectory temp;
        const std::string data = (temp.path() / "data").string();
        // The destruction list is the one of that flag, as a stored value turns it on.
        RunProcess({MOLAR_BINARY, "prefs", "set", "teeth_destruction", "1", "--data-dir", data});
        PlayedRun run;
        run.result = RunProcess({MOLAR_BINARY, "--headless", "--autoplay", "--stages", std::to_string(stages),
                                 "--seed", std::to_string(seed), "--seconds", "900", "--data-dir", data,
                                 "--trace", (temp.path() / "t.jsonl").string()});
        run.events = ReadTraceEvents(temp.path() / "t.jsonl");
        return run;
    }

    // The teeth that a stage of the destruction list names with the issue.
    static std::multiset<int> Named(int stage, const std::string& issue) {
        std::ifstream file(fs::path(MOLAR_CONTENT_DIR) / "stages" / "teethDestruction.json");
        const nlohmann::json list = nlohmann::json::parse(file)["assets"];
        std::multiset<int> teeth;
        for (const auto& entry :
             list.at(static_cast<size_t>(stage)).value("teethIssues", nlohmann::json::array()))
            if (entry["issue"] == issue) teeth.insert(entry["id"].get<int>());
        return teeth;
    }
};

TEST_P(CarveAndDestroyTest, TheBotWinsAndEveryCarvedOrGroundToothIsDonePaidAndFixedOnce) {
    const PlayedRun run = Play(GetParam());
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_EQ(std::count(run.result.out.begin(), run.result.out.end(), '\n'), stages) << run.result.out;
    EXPECT_EQ(run.result.out.find("lost"), std::string::npos) << run.result.out;

    const std::map<std::string, std::string> issueOf = {{"Sharpening.Removed", "ShapeChange"},
                                                        {"Destruction.Removed", "Destruction"}};
    std::map<std::string, int> done;
    int stage = -1;
    std::map<std::string, std::multiset<int>> fixed;
    auto checkStage = [&] {
        if (stage < 0) return;
        for (const auto& [event, issue] : issueOf)
            EXPECT_EQ(fixed[issue], Named(stage, issue)) << issue << " in stage " << stage;
        fixed.clear();
    };
    // After a completion: its gold, then the tooth's fix of that issue, before anything else completes.
    std::string waiting;
    std::string completion;
    for (const auto& e : run.events) {
        const std::string name = e["event"];
        if (name == "StagesController.StageStarted") {
            checkStage();
            stage = e["args"][0];
        } else if (issueOf.contains(name)) {
            EXPECT_TRUE(waiting.empty())
                << name << " at t=" << e["t"] << " while " << completion << " waited";
            waiting = "GoldController.RequestFloatingLabel";
            completion = name;
            ++done[name];
        } else if (name == "Decay.Removed" || name == "Hole.Removed") {
            EXPECT_TRUE(waiting.empty())
                << name << " at t=" << e["t"] << " while " << completion << " waited";
        } else if (name == "GoldController.RequestFloatingLabel" && waiting == name) {
            EXPECT_GT(e["args"][0].get<int>(), 0);
            waiting = "Tooth.IssueFixed";
        } else if (name == "Tooth.IssueFixed") {
            const std::string issue = e["args"][1];
            if (issue == "ShapeChange" || issue == "Destruction") {
                fixed[issue].insert(e["args"][0].get<int>());
                EXPECT_EQ(waiting, name)
                    << issue << " of tooth " << e["args"][0] << " fixed without its completion";
                EXPECT_EQ(issueOf.at(completion), issue);
                waiting.clear();
            }
        }
    }
    checkStage();
    EXPECT_TRUE(waiting.empty()) << completion;
    EXPECT_GT(done["Sharpening.Removed"], 0);
    EXPECT_GT(done["Destruction.Removed"], 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CarveAndDestroyTest, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
