/*
 * Has the bot play thirteen stages with one seed, then walks the trace once, in order, as a small
 * state machine. Within a stage it gathers the teeth due for engraving, the reported accuracies
 * and the teeth fixed. The stage's total accuracy must be the mean of those reports, and it stays
 * pending until the next balance change, which has to match the truncated income. A finished stage
 * checks that nothing is pending and clears what was gathered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/JsonLines.h"
#include "support/Process.h"

namespace {

// The thirteenth stage of a new player's game engraves a tooth. The bot plays there headless through the
// pointer only: it sets gems on the pattern's spots and taps accept. Everything here is read from the trace.
class EngravingRunTest : public ::testing::TestWithParam<int> {};

TEST_P(EngravingRunTest, AcceptedEngravingsReportTheirAccuracyAndPayTheTruncatedIncome) {
    TempDirectory temp;
    const ProcessResult run =
        RunProcess({MOLAR_BINARY, "--headless", "--autoplay", "--stages", "13", "--seed",
                    std::to_string(GetParam()), "--seconds", "1500", "--data-dir",
                    (temp.path() / "data").string(), "--trace", (temp.path() / "t.jsonl").string()});
    ASSERT_EQ(run.exitCode, 0) << "a stage was lost:\n" << run.out << run.err;

    const std::string content = MOLAR_CONTENT_DIR;
    const nlohmann::json gold = nlohmann::json::parse(ReadFile(content + "/economy/GoldConfig.json"));
    const int income = gold["assets"]["GoldConfig"]["toothEngravedIncome"];
    ASSERT_GT(income, 1) << "an income of 1 would pay only perfect accuracy and prove little";

    int engravedStages = 0;
    std::set<int> engraving;        // teeth whose engraving turn came this stage
    std::vector<float> accuracies;  // Engraving.Fixed, in order
    std::set<int> fixed;
    // Kept across stages, unlike the sets below it in the loop, because a payment is measured as
    // the difference from the last balance seen.
    int balance = -1;
    bool accepted = false;
    // After the stage's accuracy: the income it pays, seen as the balance's next change.
    float total = -1;
    for (const auto& e : ReadTraceEvents(temp.path() / "t.jsonl")) {
        if (!e.contains("event")) continue;
        const std::string name = e["event"];
        if (name == "GoldController.GoldAmountChanged") {
            const int now = e["args"][0];
            if (total >= 0) {
                // Truncation, not rounding: an accuracy of 0.75 with an income of 50 gives 37.5,
                // so the balance must grow by 37.
                EXPECT_EQ(now - balance, static_cast<int>(std::trunc(total * income)))
                    << "accuracy " << total << " with an income of " << income;
                // A negative total means nothing is pending. Without this reset the stage's later
                // gold changes would be measured against the same accuracy.
                total = -1;
            }
            balance = now;
        }
        if (name == "Tooth.ReadyToClean" && e["args"][1] == "Engravings")
            engraving.insert(e["args"][0].get<int>());
        if (name == "EngravingButtonAccept.EngravingAcceptRequested") accepted = true;
        if (name == "Engraving.Fixed") {
            EXPECT_TRUE(accepted) << "fixed without the accept button";
            accuracies.push_back(e["args"][0].get<float>());
        }
        if (name == "Tooth.IssueFixed" && e["args"][1] == "Engravings") {
            // The accuracy comes first, so the list is one ahead of the set here: at the second
            // tooth there are two accuracies and one fixed tooth.
            EXPECT_EQ(accuracies.size(), fixed.size() + 1)
                << "tooth " << e["args"][0] << " fixed without its accuracy";
            fixed.insert(e["args"][0].get<int>());
        }
        if (name == "EngraveController.TotalAccuracyChanged") {
            // Stops the test before the mean below would divide by zero.
            ASSERT_FALSE(accuracies.empty());
            EXPECT_EQ(fixed, engraving) << "the stage's accuracy came before every engraved tooth was fixed";
            float sum = 0;
            for (float a : accuracies) sum += a;
            total = e["args"][0].get<float>();
            EXPECT_NEAR(total, sum / static_cast<float>(accuracies.size()), 1e-5f);
            EXPECT_GT(total, 0.5f) << "the bot aims at the spots";
        }
        if (name == "StagesController.StageFinished") {
            EXPECT_EQ(e["args"][1], true) << "stage " << e["args"][0];
            // Also holds for a stage without engraving, where the total has stayed at -1.
            EXPECT_LT(total, 0) << "the accuracy was never paid";
            EXPECT_EQ(fixed, engraving) << "stage " << e["args"][0];
            engravedStages += engraving.empty() ? 0 : 1;
            engraving.clear();
            fixed.clear();
            accuracies.clear();
            // One tap on accept covers the engravings of its own stage; the next stage needs
            // another.
            accepted = false;
        }
    }
    EXPECT_GE(engravedStages, 1);
    EXPECT_NE(run.out.find("accuracy"), std::string::npos)
        << "the engraving stage's line shows its accuracy\n"
        << run.out;
}

INSTANTIATE_TEST_SUITE_P(Seeds, EngravingRunTest, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
