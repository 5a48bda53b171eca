#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/JsonLines.h"
#include "support/Process.h"

namespace {

// The fifth stage of a new player's game carries a dead tooth. The bot plays there headless through the
// pointer only, grips it with the extractor and swipes it out and the new one in; everything here is read
// back from the run's trace.
class DeadToothRunTest : public ::testing::TestWithParam<int> {};

TEST_P(DeadToothRunTest, EveryDeadToothIsPulledAndReplacedOnceThenPaidAndFixed) {
    TempDirectory temp;
    const ProcessResult run =
        RunProcess({MOLAR_BINARY, "--headless", "--autoplay", "--stages", "5", "--seed",
                    std::to_string(GetParam()), "--seconds", "900", "--data-dir",
                    (temp.path() / "data").string(), "--trace", (temp.path() / "t.jsonl").string()});
    ASSERT_EQ(run.exitCode, 0) << "a stage was lost:\n" << run.out << run.err;

    int stagesWithDeadTeeth = 0;
    std::set<int> deadTeeth;     // of the stage being played, as their turn came
    std::map<int, int> removed;  // completions, by the tooth fixed right after
    int pulled = 0;
    // After a completion: the gold it pays, then the tooth's dead-tooth issue fixed, in that order.
    enum class Waiting { Nothing, Gold, Fixed } waiting = Waiting::Nothing;
    for (const auto& e : ReadTraceEvents(temp.path() / "t.jsonl")) {
        if (!e.contains("event")) continue;
        const std::string name = e["event"];
        if (name == "Tooth.ReadyToClean" && e["args"][1] == "Decay")
            deadTeeth.insert(e["args"][0].get<int>());
        if (name == "DeadTooth.Pulled") ++pulled;
        if (name == "DeadTooth.Removed") {
            EXPECT_EQ(waiting, Waiting::Nothing) << "a completion before the last one was paid and fixed";
            waiting = Waiting::Gold;
        }
        if (name == "GoldController.GoldAmountChanged" && waiting == Waiting::Gold) waiting = Waiting::Fixed;
        if (name == "Tooth.IssueFixed" && e["args"][1] == "Decay") {
            EXPECT_EQ(waiting, Waiting::Fixed)
                << "tooth " << e["args"][0] << " fixed without its completion paid";
            waiting = Waiting::Nothing;
            ++removed[e["args"][0].get<int>()];
        }
        if (name == "StagesController.StageFinished") {
            EXPECT_EQ(e["args"][1], true) << "stage " << e["args"][0];
            EXPECT_EQ(waiting, Waiting::Nothing);
            EXPECT_EQ(pulled, static_cast<int>(deadTeeth.size())) << "stage " << e["args"][0];
            for (int id : deadTeeth)
                EXPECT_EQ(removed[id], 1) << "tooth " << id << ", stage " << e["args"][0];
            EXPECT_EQ(removed.size(), deadTeeth.size()) << "stage " << e["args"][0];
            stagesWithDeadTeeth += deadTeeth.empty() ? 0 : 1;
            deadTeeth.clear();
            removed.clear();
            pulled = 0;
        }
    }
    EXPECT_GE(stagesWithDeadTeeth, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DeadToothRunTest, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
