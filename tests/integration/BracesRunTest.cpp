#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/JsonLines.h"
#include "support/Process.h"

namespace {

// The twelfth stage of a new player's game has brackets to attach on the two front teeth. The bot plays
// there headless through the pointer only, touching each blinking placeholder with the braces inserter;
// everything here is read back from the run's trace.
class BracesRunTest : public ::testing::TestWithParam<int> {};

TEST_P(BracesRunTest, EveryBracketIsAttachedOnceThenPaidAndFixedAndTheStageIsWon) {
    TempDirectory temp;
    const ProcessResult run =
        RunProcess({MOLAR_BINARY, "--headless", "--autoplay", "--stages", "12", "--seed",
                    std::to_string(GetParam()), "--seconds", "900", "--data-dir",
                    (temp.path() / "data").string(), "--trace", (temp.path() / "t.jsonl").string()});
    ASSERT_EQ(run.exitCode, 0) << "a stage was lost:\n" << run.out << run.err;

    int stagesWithBraces = 0;
    std::set<int> braced;      // of the stage being played, as their turn came
    std::map<int, int> fixed;  // attachments, by the tooth fixed right after
    std::set<int> neighbours;  // the teeth whose brackets announced themselves
    // After an attachment: the gold it pays, then the tooth's braces fixed, in that order.
    enum class Waiting { Nothing, Gold, Fixed } waiting = Waiting::Nothing;
    for (const auto& e : ReadTraceEvents(temp.path() / "t.jsonl")) {
        if (!e.contains("event")) continue;
        const std::string name = e["event"];
        if (name == "Tooth.ReadyToClean" && e["args"][1] == "Braces") braced.insert(e["args"][0].get<int>());
        if (name == "Braces.Attached") {
            EXPECT_EQ(waiting, Waiting::Nothing) << "an attachment before the last one was paid and fixed";
            waiting = Waiting::Gold;
        }
        if (name == "GoldController.GoldAmountChanged" && waiting == Waiting::Gold) waiting = Waiting::Fixed;
        if (name == "Braces.RegisterAsNeighbour") {
            EXPECT_EQ(waiting, Waiting::Fixed) << "announced before it was paid";
            EXPECT_EQ(e["args"][0], e["args"][1]) << "a bracket announces its own tooth";
            neighbours.insert(e["args"][1].get<int>());
        }
        if (name == "Tooth.IssueFixed" && e["args"][1] == "Braces") {
            EXPECT_EQ(waiting, Waiting::Fixed)
                << "tooth " << e["args"][0] << " fixed without its bracket paid";
            waiting = Waiting::Nothing;
            ++fixed[e["args"][0].get<int>()];
        }
        if (name == "StagesController.StageFinished") {
            EXPECT_EQ(e["args"][1], true) << "stage " << e["args"][0];
            EXPECT_EQ(waiting, Waiting::Nothing);
            for (int id : braced) EXPECT_EQ(fixed[id], 1) << "tooth " << id << ", stage " << e["args"][0];
            EXPECT_EQ(fixed.size(), braced.size()) << "stage " << e["args"][0];
            EXPECT_EQ(neighbours, braced) << "stage " << e["args"][0];
            stagesWithBraces += braced.empty() ? 0 : 1;
            braced.clear();
            fixed.clear();
            neighbours.clear();
        }
    }
    EXPECT_GE(stagesWithBraces, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BracesRunTest, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
