/*
 * Checks how StressController turns work into a stress level, frame by frame, up to the failure at
 * the limit. A test requests a stage, opens a cleaning stage and raises Tool::Working, then steps
 * the harness and reads the recorder, which keeps each reported level and a journal of the failure
 * events. The level rises during work, holds for a while after it and then falls, and stages that
 * allow no stress skip the hold. The last test runs the same failure through the real stage loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/StageFixture.h"
#include "flow/StartGameButton.h"
#include "patient/StressTestFixture.h"
#include "platform/log/Log.h"
#include "treatments/deadtooth/DeadTooth.h"

namespace {

// The frame counts below work out at 60 frames per second, so 300 steps are 5 seconds.
constexpr float frame = GameHarness::frameTime;

class StressControllerTest : public StressFixture {};

// Stress rises by 0.2 a second: 299 frames give 0.997, 301 pass 1, and the reported level is
// capped there. The stored level runs on to 1.1, reached after 330 frames. Checking at 329 and 331
// leaves a frame on each side for rounding.
TEST_F(StressControllerTest, DefaultCurveReportsFullAtFiveSecondsAndFailsAtFiveAndAHalf) {
    StressController& controller = CreateController();
    BeginWorking();
    harness.Step(299);
    EXPECT_LT(recorder.last(), 1.0f);
    EXPECT_GT(recorder.last(), 0.99f);
    harness.Step(2);
    EXPECT_FLOAT_EQ(recorder.last(), 1.0f);
    // The bar stays full for the last half second.
    harness.Step(28);
    EXPECT_FLOAT_EQ(recorder.last(), 1.0f);
    EXPECT_TRUE(recorder.journal.empty());
    harness.Step(2);
    EXPECT_EQ(recorder.journal, (std::vector<std::string>{"failed Plaque", "limit"}));
    EXPECT_FLOAT_EQ(controller.currentStressLevel(), 0.0f);
    // The limit frame reported a full bar and nothing after it; the next frame starts again from 0.
    const size_t reported = recorder.levels.size();
    EXPECT_FLOAT_EQ(recorder.levels.back(), 1.0f);
    harness.Step();
    ASSERT_EQ(recorder.levels.size(), reported + 1);
    EXPECT_NEAR(recorder.last(), frame * 0.2f, 1e-6f);
}

TEST_F(StressControllerTest, LevelIsReportedEveryFrameAndResetWhenAStageIsRequestedOrFinishes) {
    CreateController();
    BeginWorking();
    harness.Step(60);
    EXPECT_EQ(recorder.levels.size(), 61u);  // the reset of the request, then one per frame
    StagesController::StageFinished.Raise(0, true, false);
    EXPECT_EQ(recorder.last(), 0.0f);
    harness.Step(30);
    // No tool or cleaning stage event is raised again, so the ones from BeginWorking still apply
    // to the new stage: 60 frames * 0.2 / 60 * 2 = 0.4.
    stage.stress = 2;
    StagesController::RequestStageSpawn.Raise(1, &stage);
    EXPECT_EQ(recorder.last(), 0.0f);
    // The new stage's stress multiplies the rise.
    harness.Step(60);
    EXPECT_NEAR(recorder.last(), 0.4f, 1e-4f);
}

TEST_F(StressControllerTest, AfterWorkStopsTheLevelHoldsForTheWaitTimeThenFalls) {
    CreateController();
    BeginWorking();
    // 180 frames of work reach 3 * 0.2 = 0.6. The hold lasts half a second, or 30 frames, so 29
    // frames change nothing and 3 more are sure to pass it.
    harness.Step(180);
    const float reached = recorder.last();
    ASSERT_NEAR(reached, 0.6f, 1e-4f);
    Tool::Working.Raise(false);
    harness.Step(29);
    EXPECT_EQ(recorder.last(), reached);
    harness.Step(3);
    EXPECT_LT(recorder.last(), reached);
    // Then it falls at stressDecreaseSpeed.
    const float falling = recorder.last();
    // Half a second at a fall of 0.5 a second takes off 0.25. The 120 frames after that would take
    // off a whole 1, more than is left, so the reported level must stop at 0.
    harness.Step(30);
    EXPECT_NEAR(recorder.last(), falling - 0.25f, 1e-4f);
    harness.Step(120);
    EXPECT_EQ(recorder.last(), 0.0f);
}

TEST_F(StressControllerTest, WorkingAgainDuringTheHoldRestartsTheWait) {
    CreateController();
    BeginWorking();
    harness.Step(60);
    Tool::Working.Raise(false);
    harness.Step(20);
    // One frame of work is enough to restart the wait. If the first wait ran on, the 20 idle
    // frames before and the 29 after would exceed its 30 and the level would have dropped.
    Tool::Working.Raise(true);
    harness.Step();
    Tool::Working.Raise(false);
    const float reached = recorder.last();
    harness.Step(29);
    EXPECT_EQ(recorder.last(), reached);
}

struct NoStressCase {
    ToothIssueDefinition issue;
    const char* label;
};

// Runs the same test for an issue listed in issuesWithNoStress and for None, which is not listed
// but must count as free of stress too.
class NoStressStageTest : public StressFixture, public ::testing::WithParamInterface<NoStressCase> {};

TEST_P(NoStressStageTest, FallsAtOnceWhateverTheToolReportsAndNeverFails) {
    config.issuesWithNoStress = {ToothIssueDefinition::SuckWater};
    StressController& controller = CreateController();
    BeginWorking(ToothIssueDefinition::Caries);
    harness.Step(180);
    const float reached = recorder.last();
    // The tool is still reported as working, so the fall in the very next frame shows that neither
    // the work nor the half second of hold counts here.
    TeethController::CleaningStageChanged.Raise(GetParam().issue, ToothIssueDefinition::Caries, 1);
    EXPECT_FALSE(controller.canStress());
    harness.Step();
    EXPECT_NEAR(recorder.last(), reached - frame * 0.5f, 1e-6f);
    // The stored level goes on below 0 while the reported one stays at 0.
    harness.Step(600);
    EXPECT_EQ(recorder.last(), 0.0f);
    // Ten seconds at 0.5 a second take off 5, which brings the stored level from about 0.6 to
    // about -4.4.
    EXPECT_LT(controller.currentStressLevel(), -3.0f);
    EXPECT_TRUE(recorder.journal.empty());
    // A stage that allows stress again starts from 0, not from below it.
    TeethController::CleaningStageChanged.Raise(ToothIssueDefinition::Plaque, GetParam().issue, 1);
    harness.Step();
    EXPECT_EQ(controller.currentStressLevel(), 0.0f);
    // The first frame only lifts the stored level to 0, and the rise starts with the second.
    harness.Step();
    EXPECT_NEAR(recorder.last(), frame * 0.2f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Stages, NoStressStageTest,
                         ::testing::Values(NoStressCase{ToothIssueDefinition::SuckWater, "Listed"},
                                           NoStressCase{ToothIssueDefinition::None, "None"}),
                         [](const auto& info) { return std::string(info.param.label); });

// The tool works for two seconds, but no CleaningStageChanged has come since the request, so the
// level must stay at 0.
TEST_F(StressControllerTest, NoStressIsBuiltBeforeTheFirstCleaningStage) {
    CreateController();
    StagesController::RequestStageSpawn.Raise(0, &stage);
    Tool::Working.Raise(true);
    harness.Step(120);
    EXPECT_EQ(recorder.last(), 0.0f);
}

TEST_F(StressControllerTest, StageOfStressZeroNeverBuildsStress) {
    stage.stress = 0;
    CreateController();
    BeginWorking();
    // Ten seconds of work would pass the limit at 5.5 seconds if the stage's stress did not
    // multiply the rise by 0.
    harness.Step(600);
    for (float level : recorder.levels) ASSERT_EQ(level, 0.0f);
    EXPECT_TRUE(recorder.journal.empty());
}

TEST_F(StressControllerTest, DuringADeadToothExtractionTheFingerStressesThoughTheToolIsIdle) {
    CreateController();
    BeginWorking(ToothIssueDefinition::Decay);
    Tool::Working.Raise(false);
    harness.input().Press({10, 10});
    harness.Step(60);
    EXPECT_EQ(recorder.last(), 0.0f);  // no override yet: a finger alone does nothing

    // From here a finger on the screen counts as work, at the usual 0.2 for 60 frames.
    DeadTooth::RemovingStarted.Raise();
    harness.Step(60);
    EXPECT_NEAR(recorder.last(), 0.2f, 1e-4f);
    harness.input().Release();
    harness.Step();
    const float released = recorder.last();
    // Twenty frames lie within the 30 of the hold, so the level must be exactly the same.
    harness.Step(20);
    EXPECT_EQ(recorder.last(), released);  // it holds as after any work

    DeadTooth::Removed.Raise();
    Tool::Working.Raise(false);
    harness.input().Press({10, 10});
    // The same press no longer counts. These 60 frames outlast what is left of the hold, so the
    // level has to fall.
    harness.Step(60);
    EXPECT_LT(recorder.last(), released);
}

// The extraction ends with the finger still down, and the next tool reports nothing until it works: the
// finger that pulled the tooth no longer stresses the client.
TEST_F(StressControllerTest, AfterADeadToothExtractionTheFingerNoLongerStresses) {
    CreateController();
    BeginWorking(ToothIssueDefinition::Decay);
    Tool::Working.Raise(false);
    DeadTooth::RemovingStarted.Raise();
    harness.input().Press({10, 10});
    harness.Step(60);
    DeadTooth::Removed.Raise();
    harness.Step();
    const float pulled = recorder.last();
    ASSERT_GT(pulled, 0.1f);
    // Two seconds of a finger that still counted would add 0.4. The level may hold or fall here
    // but not rise.
    harness.Step(120);
    EXPECT_LE(recorder.last(), pulled);
    harness.input().Release();
    harness.Step(120);
    EXPECT_LT(recorder.last(), pulled);
}

TEST_F(StressControllerTest, WithoutARecordItLogsAndReportsNothing) {
    // Capturing starts before the controller is built, since the message comes before any event is
    // raised.
    LogCapture capture;
    {
        scene.SetContainer(&container);
        ConstructionScope construction(scene);
        scene.CreateGameObject("StressController").AddComponent<StressController>();
    }
    EXPECT_TRUE(capture.Contains("StressController: no StressConfig bound; stress stays off"));
    TeethController::CleaningStageChanged.Raise(ToothIssueDefinition::Plaque, ToothIssueDefinition::None, 1);
    Tool::Working.Raise(true);
    harness.Step(10);
    // No level at all is reported, not even the 0 that a stage without stress gives.
    EXPECT_TRUE(recorder.levels.empty());
}

TEST_F(StressControllerTest, ASpawnWithoutAStageIsLoggedAndBuildsNoStress) {
    LogCapture capture;
    CreateController();
    StagesController::RequestStageSpawn.Raise(0, nullptr);
    EXPECT_TRUE(capture.Contains("StressController: stage spawn requested without a stage; no stress"));
    TeethController::CleaningStageChanged.Raise(ToothIssueDefinition::Plaque, ToothIssueDefinition::None, 1);
    Tool::Working.Raise(true);
    harness.Step(60);
    // The recorder's last() gives -1 when nothing was reported, so 0 also shows that a level did
    // come.
    EXPECT_EQ(recorder.last(), 0.0f);
}

// With the real stage loop: the failure names the cleaning stage, then the stage finishes as failed.
class StressLimitStageTest : public StageFixture {
protected:
    StressConfig config;
    StressRecorder stress;
};

TEST_F(StressLimitStageTest, LimitNamesTheCleaningStageThenFailsTheStage) {
    MakeStages(3);
    stages[0]->stress = 1;
    container.BindInstance<StressConfig>(&config);
    scene.SetContainer(&container);
    {
        ConstructionScope construction(scene);
        scene.CreateGameObject("StressController").AddComponent<StressController>();
    }
    // This one is the stage fixture's own CreateController; the stress controller was built above
    // by hand.
    CreateController();
    harness.Step();
    StartGameButton::RequestGameStart.Raise();
    TeethController::CleaningStageChanged.Raise(ToothIssueDefinition::Caries, ToothIssueDefinition::Plaque,
                                                2);
    Tool::Working.Raise(true);
    // 340 frames are about 5.7 seconds, just past the failure at 5.5. The journal then shows the
    // order of events: the issue, the limit, and the stage's finish as a failure that is not a
    // skip.
    harness.Step(340);
    EXPECT_EQ(stress.journal, (std::vector<std::string>{"failed Caries", "limit", "finished 0 failure"}));
    ASSERT_EQ(recorder.finishes.size(), 1u);
    EXPECT_FALSE(recorder.finishes[0].success);
    EXPECT_FALSE(recorder.finishes[0].skipped);
}

}  // namespace
