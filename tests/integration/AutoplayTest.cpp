/*
 * Has the bot play three stages in one run of the binary and checks the outcome from three sides:
 * the printed lines, the traced events and the stored progress. The suite setup does the run and
 * the tests only read its results. A change to the stage count there also means changing the
 * expected line count, stage indices and stored stage.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "support/JsonLines.h"
#include "support/Process.h"

namespace {

namespace fs = std::filesystem;

// The bot plays the first stages of a new player's game headless, through the pointer only; everything
// here is read back from what the run printed, traced and stored.
class AutoplayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempDirectory();
        run = new ProcessResult(
            RunProcess({MOLAR_BINARY, "--headless", "--autoplay", "--stages", "3", "--seed", "1", "--seconds",
                        "900", "--data-dir", (temp->path() / "data").string(), "--trace",
                        (temp->path() / "t.jsonl").string()}));
        // Count and the tests look up "event" without checking that it is there, so every entry
        // kept here needs that key.
        events = new std::vector<nlohmann::json>(ReadTraceEvents(temp->path() / "t.jsonl"));
    }
    static void TearDownTestSuite() {
        delete events;
        delete run;
        delete temp;
    }

    static int Count(const std::string& name) {
        int count = 0;
        for (const auto& e : *events) count += e["event"] == name ? 1 : 0;
        return count;
    }

    static inline TempDirectory* temp = nullptr;
    static inline ProcessResult* run = nullptr;
    static inline std::vector<nlohmann::json>* events = nullptr;
};

TEST_F(AutoplayTest, WinsThreeStagesAndSaysSoStageByStage) {
    ASSERT_EQ(run->exitCode, 0) << run->out << run->err;
    // The pattern has to match a whole line, so any other text on standard output fails the test
    // too.
    const std::regex line(R"(stage (\d+)  won   (\d+\.\d) s  peak stress (\d\.\d\d))");
    std::istringstream out(run->out);
    int expected = 1;
    for (std::string text; std::getline(out, text);) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(text, match, line)) << text;
        EXPECT_EQ(std::stoi(match[1]), expected++);
        EXPECT_GT(std::stod(match[2]), 1.0);
        EXPECT_LT(std::stod(match[3]), 1.0) << "a won stage never reaches the stress limit";
    }
    // The counter starts at 1 and rises once per line, so 4 means exactly three lines, numbered 1
    // to 3.
    EXPECT_EQ(expected, 4);
}

TEST_F(AutoplayTest, EveryStageEndsInASuccessAfterItsTeethAreFixed) {
    std::vector<int> finished;
    // Reset at each stage start, so a 1 at the finish means the event came exactly once within
    // that stage.
    int fixedSinceStart = 0;
    for (const auto& e : *events) {
        const std::string name = e["event"];
        if (name == "StagesController.StageStarted") fixedSinceStart = 0;
        if (name == "TeethController.AllTeethFixed") ++fixedSinceStart;
        if (name == "StagesController.StageFinished") {
            EXPECT_EQ(fixedSinceStart, 1) << "stage " << e["args"][0];
            EXPECT_EQ(e["args"][1], true);
            EXPECT_EQ(e["args"][2], false) << "won, not skipped";
            finished.push_back(e["args"][0]);
        }
    }
    EXPECT_EQ(finished, (std::vector<int>{0, 1, 2}));
}

TEST_F(AutoplayTest, PlaqueAndCariesAreTreatedToTheEnd) {
    EXPECT_GT(Count("Decay.Removed"), 0);
    EXPECT_GT(Count("Hole.Removed"), 0);
    // Ties the general event to the two specific ones: a fix of another kind, or a removal with no
    // fix reported, would upset the balance.
    EXPECT_EQ(Count("Tooth.IssueFixed"), Count("Decay.Removed") + Count("Hole.Removed"));
}

TEST_F(AutoplayTest, TheStoreKeepsTheNextStage) {
    ProcessResult stage =
        RunProcess({MOLAR_BINARY, "prefs", "get", "Stage", "--data-dir", (temp->path() / "data").string()});
    ASSERT_EQ(stage.exitCode, 0) << stage.err;
    // The stored index counts from 0: after stages 0, 1 and 2 the next is 3.
    EXPECT_EQ(stage.out, "3\n");
}

}  // namespace
