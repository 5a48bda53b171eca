#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/JsonLines.h"
#include "support/Process.h"

namespace {

// The bot plays headless through the pointer only and sprays every grill of the stages it plays; everything
// here is read back from the run's trace. The ninth stage of a new player's game is the first with a grill;
// the "more_bling" list has one on every stage.
struct GrillRun {
    const char* name;
    const char* flag;  // stored as on before the run, or null
    int stages;
    int seed;
    int stagesWithGrills;  // at least
};

class GoldenGrillsRunTest : public ::testing::TestWithParam<GrillRun> {};

TEST_P(GoldenGrillsRunTest, EveryGrillIsCoatedOnceThenPaidAndFixed) {
    const GrillRun& p = GetParam();
    TempDirectory temp;
    const std::string data = (temp.path() / "data").string();
    if (p.flag != nullptr) RunProcess({MOLAR_BINARY, "prefs", "set", p.flag, "1", "--data-dir", data});
    const ProcessResult run =
        RunProcess({MOLAR_BINARY, "--headless", "--autoplay", "--stages", std::to_string(p.stages), "--seed",
                    std::to_string(p.seed), "--seconds", "1800", "--data-dir", data, "--trace",
                    (temp.path() / "t.jsonl").string()});
    ASSERT_EQ(run.exitCode, 0) << "a stage was lost:\n" << run.out << run.err;

    int stagesWithGrills = 0;
    std::set<int> grilled;      // teeth of the stage being played whose grill's turn came
    std::map<int, int> coated;  // completions, by the tooth fixed right after
    int sprayed = 0;
    // After a completion: the gold it pays, then the tooth's grill fixed, in that order.
    enum class Waiting { Nothing, Gold, Fixed } waiting = Waiting::Nothing;
    for (const auto& e : ReadTraceEvents(temp.path() / "t.jsonl")) {
        if (!e.contains("event")) continue;
        const std::string name = e["event"];
        if (name == "Tooth.ReadyToClean" && e["args"][1] == "GoldenGrill")
            grilled.insert(e["args"][0].get<int>());
        if (name == "GoldenGrillsFragment.Removed") ++sprayed;
        if (name == "GoldenGrills.Removed") {
            EXPECT_EQ(waiting, Waiting::Nothing) << "a completion before the last one was paid and fixed";
            waiting = Waiting::Gold;
        }
        if (name == "GoldController.GoldAmountChanged" && waiting == Waiting::Gold) waiting = Waiting::Fixed;
        if (name == "Tooth.IssueFixed" && e["args"][1] == "GoldenGrill") {
            EXPECT_EQ(waiting, Waiting::Fixed)
                << "tooth " << e["args"][0] << " fixed without its coating paid";
            waiting = Waiting::Nothing;
            ++coated[e["args"][0].get<int>()];
        }
        if (name == "StagesController.StageFinished") {
            const auto stage = e["args"][0];
            EXPECT_EQ(e["args"][1], true) << "stage " << stage;
            EXPECT_EQ(waiting, Waiting::Nothing) << "stage " << stage;
            for (int id : grilled) EXPECT_EQ(coated[id], 1) << "tooth " << id << ", stage " << stage;
            EXPECT_EQ(coated.size(), grilled.size()) << "stage " << stage;
            // Every grill is a good few plates, each sprayed on once.
            EXPECT_GE(sprayed, 10 * static_cast<int>(grilled.size())) << "stage " << stage;
            stagesWithGrills += grilled.empty() ? 0 : 1;
            grilled.clear();
            coated.clear();
            sprayed = 0;
        }
    }
    EXPECT_GE(stagesWithGrills, p.stagesWithGrills);
}

INSTANTIATE_TEST_SUITE_P(Runs, GoldenGrillsRunTest,
                         ::testing::Values(GrillRun{"Seed1", nullptr, 9, 1, 1},
                                           GrillRun{"Seed2", nullptr, 9, 2, 1},
                                           GrillRun{"Seed3", nullptr, 9, 3, 1},
                                           GrillRun{"Seed4", nullptr, 9, 4, 1},
                                           GrillRun{"Seed5", nullptr, 9, 5, 1},
                                           GrillRun{"MoreBlingSeed1", "more_bling", 12, 1, 12},
                                           GrillRun{"MoreBlingSeed2", "more_bling", 12, 2, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
