/*
 * Plays five stages once in a child process, then checks the gold, the stage ends, the ad request
 * and the statistics from what that run left behind. The suite setup runs the binary with a fixed
 * seed and loads its trace into memory. The tests only read these shared results, so they do not
 * depend on each other's order. Two of them also go back to the data directory, which therefore
 * has to outlive them all.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "support/JsonLines.h"
#include "support/Process.h"

namespace {

namespace fs = std::filesystem;

// Five stages of a new player, played by the bot headless: what every repair pays, what the store keeps,
// what the publisher's statistics receive, and the interstitial after a win from the fourth stage on.
class AutoplayGoldTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Has to come first, because data() and the trace path are both derived from it.
        temp = new TempDirectory();
        run = new ProcessResult(RunProcess({MOLAR_BINARY, "--headless", "--autoplay", "--stages", "5",
                                            "--seed", "2", "--seconds", "900", "--data-dir", data().string(),
                                            "--trace", (temp->path() / "t.jsonl").string()}));
        trace = new std::vector<nlohmann::json>(ReadJsonLines(temp->path() / "t.jsonl"));
    }
    static void TearDownTestSuite() {
        delete trace;
        delete run;
        delete temp;
    }
    static fs::path data() { return temp->path() / "data"; }
    // Asks the binary in a second process on the same data directory, so the answer is what was
    // persisted and not what the run held in memory. Returns the first output line without its
    // newline. A failed call gives the error text in parentheses, which cannot equal a number and
    // shows up in the test's message.
    static std::string Stored(const std::string& key) {
        ProcessResult get = RunProcess({MOLAR_BINARY, "prefs", "get", key, "--data-dir", data().string()});
        return get.exitCode == 0 ? get.out.substr(0, get.out.find('\n')) : "(" + get.err + ")";
    }

    static inline TempDirectory* temp = nullptr;
    static inline ProcessResult* run = nullptr;
    static inline std::vector<nlohmann::json>* trace = nullptr;
};

TEST_F(AutoplayGoldTest, EveryRepairPaysItsIncomeAndTheStoreKeepsTheSum) {
    ASSERT_EQ(run->exitCode, 0) << run->out << run->err;
    int repairs = 0;
    int paid = 0;
    // Starts at -1 so that a run with no balance event cannot match a paid sum of 0.
    int balance = -1;
    std::string waitingFor;  // after a repair: the floating label, then the balance
    for (const auto& line : *trace) {
        if (!line.contains("event")) continue;
        const std::string event = line["event"];
        // A dead tooth pays twice: when it is out and when the new one is in.
        if (event == "Decay.Removed" || event == "Hole.Removed" || event == "DeadTooth.Pulled" ||
            event == "DeadTooth.Removed" || event == "Sharpening.Removed" || event == "Destruction.Removed") {
            EXPECT_TRUE(waitingFor.empty())
                << "a repair at t=" << line["t"] << " before the last one was paid";
            waitingFor = "GoldController.RequestFloatingLabel";
            ++repairs;
        } else if (event == "GoldController.RequestFloatingLabel") {
            EXPECT_EQ(waitingFor, event);
            EXPECT_GT(line["args"][0].get<int>(), 0);
            paid += line["args"][0].get<int>();
            waitingFor = "GoldController.GoldAmountChanged";
        } else if (event == "GoldController.GoldAmountChanged") {
            // A balance change at any other moment leaves the waiting state alone but is still
            // recorded, so the last one in the trace is compared with the sum.
            if (waitingFor == event) waitingFor.clear();
            balance = line["args"][0];
        }
    }
    EXPECT_TRUE(waitingFor.empty());
    EXPECT_GE(repairs, 5);
    // A starting balance, or gold gained or spent on anything but a repair, would pull these two
    // apart.
    EXPECT_EQ(balance, paid);
    EXPECT_EQ(Stored("Gold"), std::to_string(paid));
}

TEST_F(AutoplayGoldTest, EachFinishDefinesTheStageGold) {
    int finished = 0, defined = 0;
    for (const auto& line : *trace) {
        if (!line.contains("event")) continue;
        if (line["event"] == "StagesController.StageFinished") ++finished;
        if (line["event"] == "GoldController.StageGoldDefined") {
            ++defined;
            // The count is raised before the comparison, so the first definition needs exactly one
            // finish ahead of it; coming too early it would compare 1 with 0.
            EXPECT_EQ(defined, finished) << "the stage gold follows its own finish";
        }
    }
    EXPECT_EQ(finished, 5);
    EXPECT_EQ(defined, 5);
}

TEST_F(AutoplayGoldTest, OnlyAContinueFromTheFourthStageOnRequestsTheWinInterstitial) {
    // Stages count from 0 in the trace, so the fourth is 3. A request before any finish would be
    // recorded as -1 and fail the comparison.
    int lastFinished = -1;
    std::vector<int> interstitialsAfter;
    for (const auto& line : *trace) {
        if (line.contains("event") && line["event"] == "StagesController.StageFinished")
            lastFinished = line["args"][0];
        if (line.contains("log") && line["log"] == "准备打开插屏level_win")
            interstitialsAfter.push_back(lastFinished);
    }
    // Five stages end the run at the fifth finish, so only the fourth stage's continue comes before.
    EXPECT_EQ(interstitialsAfter, std::vector<int>{3});
}

TEST_F(AutoplayGoldTest, TheStatisticsHoldAStartAndAFinishForEveryStage) {
    std::vector<std::string> levels;
    // Records of other kinds are skipped. Levels are strings counted from 1 here, unlike the stage
    // index in the trace.
    for (const auto& record : ReadJsonLines(data() / "stats.jsonl")) {
        if (record["kind"] == "level_started")
            levels.push_back("start " + record["level"].get<std::string>());
        if (record["kind"] == "level_finished")
            levels.push_back("finish " + record["level"].get<std::string>());
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"start 1", "finish 1", "start 2", "finish 2", "start 3",
                                                "finish 3", "start 4", "finish 4", "start 5", "finish 5"}));
}

}  // namespace
