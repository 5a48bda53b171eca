/*
 * Drives TaskBarController through the stage and teeth events and checks which layout is shown,
 * which icons are ticked and where the frame stands. RequestStageSpawn picks the layout for the
 * stage's task count, CleaningStageChanged with a previous issue completes a task after a short
 * delay, and StageFinished applies a pending completion at once. Tasks count from 1 here, which
 * matches the child index of their icons.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Image.h"
#include "tasks/TaskBarController.h"
#include "tasks/TasksFixture.h"

namespace {

class TaskBarControllerTest : public TasksFixture {
protected:
    // Runs after the member initialisers, so the layouts and the component already exist. The step
    // lets one frame pass before a test raises its first event.
    TaskBarControllerTest() {
        controller.twoTasks = &two;
        controller.threeTasks = &three;
        controller.taskFrame = &frame.gameObject();
        controller.taskCompleteSprite = &completeSprite;
        controller.taskNotCompleteSprite = &notCompleteSprite;
        harness.Step();
    }

    // Child 0 is a decoration; children 1 onward are the task icons, 150 units apart.
    GameObject& Layout(const char* name, int tasks, float y) {
        RectTransform& layout = Rect(name, holder.transform(), {0, y}, {600, 150});
        Rect("Deco", layout.transform(), {0, 0}, {600, 20}).gameObject().AddComponent<Image>();
        for (int i = 0; i < tasks; ++i) {
            // Icons start with the complete sprite, so an unticked icon later proves that the
            // controller has reset it. Three tasks stand at x -150, 0 and 150, two at -150 and 0.
            Rect("Task" + std::to_string(i + 1), layout.transform(), {-150 + 150.0f * i, 10})
                .gameObject()
                .AddComponent<Image>()
                .SetSprite(&completeSprite);
        }
        return layout.gameObject();
    }

    // Rewrites the one shared stage record before raising, so a second request in a test changes
    // the record the controller already points to.
    void RequestStage(int tasks, int number = 0) {
        SetTasks(stage, tasks);
        StagesController::RequestStageSpawn.Raise(number, &stage);
    }

    Image& Icon(GameObject& layout, int child) const {
        return *layout.transform().GetChild(child)->gameObject().GetComponent<Image>();
    }
    std::vector<bool> Ticks(GameObject& layout) const {
        std::vector<bool> ticks;
        // Starts at 1 to leave out the decoration, so entry 0 of the result is task 1.
        for (int i = 1; i < layout.transform().childCount(); ++i) {
            ticks.push_back(Icon(layout, i).sprite() == &completeSprite);
        }
        return ticks;
    }
    RectTransform& ChildRect(GameObject& layout, int child) const {
        return *layout.transform().GetChild(child)->gameObject().GetComponent<RectTransform>();
    }
    // Compared on screen because an icon's anchoredPosition is relative to its own layout and says
    // nothing about the frame's place.
    void ExpectFrameAt(const RectTransform& target) const {
        EXPECT_NEAR(ScreenPivot(frame).x, ScreenPivot(target).x, 1e-2f);
        EXPECT_NEAR(ScreenPivot(frame).y, ScreenPivot(target).y, 1e-2f);
    }
    // Waits 21 frames, long enough for the delayed tick: it is still missing after 15 frames and
    // present after 21.
    void Complete(Issue current, Issue previous) {
        TeethController::CleaningStageChanged.Raise(current, previous, 1);
        harness.StepSeconds(0.35f);
    }

    // The order of these members matters: the layouts and the controller are all built on holder.
    RectTransform& holder = Rect("TaskBarController", canvasObject.transform(), {-80, 600}, {700, 400});
    GameObject& two = Layout("TwoTasks", 2, 60);
    GameObject& three = Layout("ThreeTasks", 3, -60);
    TaskBarController& controller = holder.gameObject().AddComponent<TaskBarController>();
};

struct InitCase {
    int tasks;
    bool twoShown;
    bool threeShown;
    int frameLayout;  // 0: the component itself, 2 or 3: child 1 of that layout
};

class TaskBarControllerInitTest : public TaskBarControllerTest,
                                  public ::testing::WithParamInterface<InitCase> {};

// One task has no layout of its own: both stay hidden and the frame sits on the component.
const InitCase initCases[] = {
    {1, false, false, 0},
    {2, true, false, 2},
    {3, false, true, 3},
};

TEST_P(TaskBarControllerInitTest, ARequestShowsTheLayoutOfTheEstimateAndPutsTheFrameOnItsFirstTask) {
    const InitCase& c = GetParam();
    RequestStage(c.tasks);
    EXPECT_EQ(controller.stage, &stage);
    EXPECT_EQ(two.activeSelf(), c.twoShown);
    EXPECT_EQ(three.activeSelf(), c.threeShown);
    if (c.frameLayout == 0) ExpectFrameAt(holder);
    if (c.frameLayout == 2) ExpectFrameAt(ChildRect(two, 1));
    if (c.frameLayout == 3) ExpectFrameAt(ChildRect(three, 1));
    if (c.twoShown) {
        EXPECT_EQ(Ticks(two), (std::vector<bool>{false, false}));
    }
    if (c.threeShown) {
        EXPECT_EQ(Ticks(three), (std::vector<bool>{false, false, false}));
    }
    // With one task both layouts are hidden and the two-task one is checked. Its icons must still
    // carry the complete sprite they were built with.
    GameObject& hidden = c.twoShown ? three : two;
    EXPECT_EQ(Icon(hidden, 1).sprite(), &completeSprite) << "the hidden layout is left alone";
    // The decorations were given no sprite, so a null here shows that child 0 was not treated as a
    // task.
    EXPECT_EQ(Icon(two, 0).sprite(), nullptr);
    EXPECT_EQ(Icon(three, 0).sprite(), nullptr);
    harness.Step();
    EXPECT_EQ(frameState(), "shown");
}

INSTANTIATE_TEST_SUITE_P(Estimates, TaskBarControllerInitTest, ::testing::ValuesIn(initCases));

TEST_F(TaskBarControllerTest, OtherEstimatesLeaveTheLayoutsAndTheFrameAsTheyAre) {
    for (int tasks : {0, 4}) {
        RequestStage(2);
        // Ticked by hand as a marker: if the next request set up the layout again, this tick would
        // be lost and the last check would fail.
        Icon(two, 2).SetSprite(&completeSprite);
        const Vector2 framePlace = frame.anchoredPosition;
        RequestStage(tasks);
        EXPECT_TRUE(two.activeSelf()) << tasks;
        EXPECT_FALSE(three.activeSelf()) << tasks;
        EXPECT_EQ(frame.anchoredPosition, framePlace) << tasks;
        EXPECT_EQ(Ticks(two), (std::vector<bool>{false, true})) << tasks;
    }
}

TEST_F(TaskBarControllerTest, WithThreeTasksEachCompletionTicksTheTaskAfterADelayAndTheFourthDoesNothing) {
    RequestStage(3);
    TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 3);
    harness.StepSeconds(0.5f);
    EXPECT_EQ(frameState(), "shown") << "the first announcement completes nothing";

    TeethController::CleaningStageChanged.Raise(Issue::Caries, Issue::Plaque, 2);
    // 15 frames in, the frame is already hidden but the tick is still to come; 6 frames later the
    // tick, the move and the reappearance are all done.
    harness.StepSeconds(0.25f);
    EXPECT_EQ(frameState(), "hidden");
    EXPECT_EQ(Ticks(three), (std::vector<bool>{false, false, false}));
    harness.StepSeconds(0.1f);
    EXPECT_EQ(Ticks(three), (std::vector<bool>{true, false, false}));
    ExpectFrameAt(ChildRect(three, 2));
    EXPECT_EQ(controller.currentTask, 2);
    EXPECT_EQ(frameState(), "shown");

    Complete(Issue::Decay, Issue::Caries);
    EXPECT_EQ(Ticks(three), (std::vector<bool>{true, true, false}));
    ExpectFrameAt(ChildRect(three, 3));
    Complete(Issue::Braces, Issue::Decay);
    EXPECT_EQ(Ticks(three), (std::vector<bool>{true, true, true}));
    // One past the last task, which marks that all three are complete.
    EXPECT_EQ(controller.currentTask, 4);
    const Vector2 framePlace = frame.anchoredPosition;

    // There is no fourth icon to tick or move to, so the number and the frame's place stay put and
    // the frame remains hidden.
    Complete(Issue::None, Issue::Braces);
    EXPECT_EQ(controller.currentTask, 4);
    EXPECT_EQ(frame.anchoredPosition, framePlace);
    EXPECT_EQ(frameState(), "hidden");
}

TEST_F(TaskBarControllerTest, WithTwoTasksTheFirstCompletionMovesTheFrameToTheSecondAndAThirdDoesNothing) {
    RequestStage(2);
    TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 3);
    Complete(Issue::Caries, Issue::Plaque);
    EXPECT_EQ(Ticks(two), (std::vector<bool>{true, false}));
    ExpectFrameAt(ChildRect(two, 2));
    Complete(Issue::Decay, Issue::Caries);
    EXPECT_EQ(Ticks(two), (std::vector<bool>{true, true}));
    // With two tasks the count stops at 3, and the third completion below leaves it there.
    EXPECT_EQ(controller.currentTask, 3);
    Complete(Issue::None, Issue::Decay);
    EXPECT_EQ(controller.currentTask, 3);
    EXPECT_EQ(frameState(), "hidden");
}

TEST_F(TaskBarControllerTest, TheLastCompletionShowsAtTheStageEndAndTheNextStageStartsAtTheFirstTask) {
    RequestStage(3);
    TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 3);
    Complete(Issue::Caries, Issue::Plaque);
    Complete(Issue::Decay, Issue::Caries);
    // The teeth announce the end and the stage finishes within the same frame, as a skip does too.
    TeethController::CleaningStageChanged.Raise(Issue::None, Issue::Decay, 0);
    StagesController::StageFinished.Raise(0, true, false);
    // No frame has run since the last completion, so its tick can't have waited for the delay: the
    // stage end applied it.
    EXPECT_EQ(Ticks(three), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(controller.currentTask, 1);
    // A whole second passes to show that the delayed completion doesn't run again and move the
    // count on from 1.
    harness.StepSeconds(1);
    EXPECT_EQ(controller.currentTask, 1);

    // The same record under a new stage number: the ticks are cleared and the first completion
    // again belongs to task 1.
    RequestStage(3, 1);
    EXPECT_EQ(Ticks(three), (std::vector<bool>{false, false, false}));
    TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 3);
    Complete(Issue::Caries, Issue::Plaque);
    EXPECT_EQ(Ticks(three), (std::vector<bool>{true, false, false}));
    ExpectFrameAt(ChildRect(three, 2));
}

TEST_F(TaskBarControllerTest, ASkipTicksOffTheTaskInProgress) {
    RequestStage(3);
    TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 3);
    harness.Step();
    TeethController::CleaningStageChanged.Raise(Issue::None, Issue::Plaque, 0);
    StagesController::StageFinished.Raise(0, true, true);
    // Only the task in progress is ticked, again without a frame in between; the tasks not yet
    // begun stay open.
    EXPECT_EQ(Ticks(three), (std::vector<bool>{true, false, false}));
}

TEST_F(TaskBarControllerTest, ARequestWithoutItsRecordIsReportedAndChangesNothing) {
    LogCapture capture;
    RequestStage(2);
    StagesController::RequestStageSpawn.Raise(1, nullptr);
    EXPECT_TRUE(capture.Contains("TaskBarController: a stage was requested without its record"));
    // The record and the layout of the earlier valid request stay in use.
    EXPECT_EQ(controller.stage, &stage);
    EXPECT_TRUE(two.activeSelf());
}

}  // namespace
