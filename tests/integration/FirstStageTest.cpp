/*
 * Runs the game for two seconds with a scripted tap on the start button and checks the order of
 * the events in the trace. The fixture does the run before each of its tests and keeps the events;
 * From then cuts the list at a named event and drops the noisy ones, so that tests can step
 * through what is left by index. The two Scenario tests at the end need no fixture: they feed in
 * scenarios that must be refused.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "support/JsonLines.h"
#include "support/Process.h"

namespace {

namespace fs = std::filesystem;

// The whole game, headless, with the start button tapped through the pointer like a player would.
class FirstStageTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can rely on a
    // finished run and its events.
    void SetUp() override {
        WriteFile(scenario, R"({"t":0.5,"tap":"StartGameButton"})"
                            "\n");
        ProcessResult run = RunProcess({MOLAR_BINARY, "--headless", "--seconds", "2", "--seed", "4",
                                        "--scenario", scenario.string(), "--trace", trace.string(),
                                        "--data-dir", (temp.path() / "data").string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        events = ReadTraceEvents(trace);
    }

    // The events from the first raise of `name` on, leaving out the per-frame ones.
    std::vector<nlohmann::json> From(const std::string& name) const {
        std::vector<nlohmann::json> result;
        bool found = false;
        for (const auto& e : events) {
            // Set before the filter below, so the named event itself is the first one returned.
            // Once true it stays true, and a name that was not raised gives an empty list.
            found = found || e["event"] == name;
            const std::string event = e["event"];
            if (found && event != "StressController.LevelChanged" &&
                event != "StagesController.StageStartupAnimation" && !event.starts_with("Window(") &&
                !event.starts_with("Animator.")) {
                result.push_back(e);
            }
        }
        return result;
    }

    // Has to be declared before the two paths, since members are initialised in order of
    // declaration and both paths are built from it.
    TempDirectory temp;
    fs::path scenario = temp.path() / "start.jsonl";
    fs::path trace = temp.path() / "trace.jsonl";
    std::vector<nlohmann::json> events;
};

TEST_F(FirstStageTest, StartBuildsTheFaceThenTheTeethThenOpensTheFirstCleaningStage) {
    std::vector<nlohmann::json> after = From("StagesController.StageStarted");
    ASSERT_GE(after.size(), 5u);
    EXPECT_EQ(after[0]["event"], "StagesController.StageStarted");
    EXPECT_EQ(after[0]["args"][0], 0);

    size_t i = 1;
    EXPECT_EQ(after[i]["event"], "FacesController.FaceSpawned");
    EXPECT_EQ(after[i]["args"][1], "control/00");
    ++i;
    ASSERT_EQ(after[i]["event"], "TeethController.DefinedLevelIssues");
    // The issue kinds of the level in cleaning order; the first one is what the teeth get ready
    // for and what the first cleaning stage must carry.
    const nlohmann::json kinds = after[i]["args"][0];
    ASSERT_FALSE(kinds.empty());
    ++i;
    int ready = 0;
    std::vector<int> teeth;
    // Counts the unbroken run of ready teeth. The count is compared with the last argument of
    // CleaningStageChanged, so four teeth ready for plaque must give Plaque, None, 4.
    while (i < after.size() && after[i]["event"] == "Tooth.ReadyToClean") {
        EXPECT_EQ(after[i]["args"][1], kinds[0]);
        teeth.push_back(after[i]["args"][0]);
        ++ready;
        ++i;
    }
    EXPECT_GT(ready, 0);
    ASSERT_LT(i + 1, after.size());
    EXPECT_EQ(after[i]["event"], "TeethController.OnToothGenerate");
    EXPECT_EQ(after[i + 1]["event"], "TeethController.CleaningStageChanged");
    EXPECT_EQ(after[i + 1]["args"], nlohmann::json::array({kinds[0], "None", ready}));
}

TEST_F(FirstStageTest, TheFaceOfTheFirstStageWaitsForItsStart) {
    // Nothing of the face or the teeth is built when the first stage is only requested.
    for (const auto& e : events) {
        // Events after the start are of no interest to the loop. The check after it proves that a
        // face does appear, so the loop does not pass merely because the game built nothing.
        if (e["event"] == "StagesController.StageStarted") break;
        EXPECT_NE(e["event"], "FacesController.FaceSpawned");
        EXPECT_NE(e["event"], "TeethController.DefinedLevelIssues");
    }
    EXPECT_FALSE(From("FacesController.FaceSpawned").empty());
}

TEST_F(FirstStageTest, TheFirstStagesAuthoredPlaqueComesInCleaningOrder) {
    std::vector<nlohmann::json> issues = From("TeethController.DefinedLevelIssues");
    ASSERT_FALSE(issues.empty());
    // control/00 carries plaque on teeth 11 and 21 and random plaque; plaque is first in the cleaning order.
    EXPECT_EQ(issues[0]["args"][0][0], "Plaque");
    std::vector<int> ready;
    for (const auto& e : From("TeethController.DefinedLevelIssues")) {
        if (e["event"] == "Tooth.ReadyToClean") ready.push_back(e["args"][0]);
        // Teeth that get ready after the first cleaning stage has opened would belong to later
        // work and must not count.
        if (e["event"] == "TeethController.CleaningStageChanged") break;
    }
    EXPECT_NE(std::find(ready.begin(), ready.end(), 11), ready.end());
    EXPECT_NE(std::find(ready.begin(), ready.end(), 21), ready.end());
}

TEST(Scenario, AnUnknownTapTargetStopsTheRunWithStatusTwo) {
    TempDirectory temp;
    WriteFile(temp.path() / "s.jsonl", R"({"t":0.2,"tap":"NoSuchButton"})"
                                       "\n");
    ProcessResult run =
        RunProcess({MOLAR_BINARY, "--headless", "--seconds", "1", "--scenario",
                    (temp.path() / "s.jsonl").string(), "--data-dir", (temp.path() / "d").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("NoSuchButton"), std::string::npos) << run.err;
}

TEST(Scenario, AMalformedLineIsNamedAndStopsBeforeTheRun) {
    TempDirectory temp;
    // The first line is well formed and the second gives press a single number, so the error has
    // to carry the number of the second line.
    WriteFile(temp.path() / "s.jsonl", "{\"t\":0.2,\"tap\":\"StartGameButton\"}\n{\"t\":1,\"press\":[1]}\n");
    ProcessResult run =
        RunProcess({MOLAR_BINARY, "--headless", "--seconds", "1", "--scenario",
                    (temp.path() / "s.jsonl").string(), "--data-dir", (temp.path() / "d").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("s.jsonl:2"), std::string::npos) << run.err;
}

}  // namespace
