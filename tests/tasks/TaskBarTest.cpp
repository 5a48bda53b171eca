/*
 * Tests TaskBar, which builds its row of task elements at run time. RequestStageSpawn delivers the
 * task count and StageStarted builds the row. A CleaningStageChanged with a previous issue ticks
 * the element in progress at once, slides the row and later brings the frame back, and
 * StageFinished takes the row down. Tasks count from 0 here, so currentTask is the index of the
 * element in progress.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "tasks/TaskBar.h"
#include "tasks/TaskElementTemplate.h"
#include "tasks/TasksFixture.h"

namespace {

constexpr float spacing = 20;

class TaskBarTest : public TasksFixture {
protected:
    TaskBarTest() {
        // The template has to be registered before it can be loaded by name.
        TaskElementTemplate::Register();
        bar.taskElement = Resources::Load(TaskElementTemplate::templateName);
        bar.taskFrame = &frame.gameObject();
        bar.taskCompleteSprite = &completeSprite;
        bar.elementSpacing = spacing;
        bar.taskBarPivot = &pivot;
        bar.decoBar = &deco;
        // Starts hidden, so finding it active later shows that the stage start switched it on.
        pivot.gameObject().SetActive(false);
        harness.Step();
    }

    // Both events are needed: the request only brings the count, and the start builds the row from
    // it.
    void StartStage(int tasks, int number = 0) {
        SetTasks(stage, tasks);
        StagesController::RequestStageSpawn.Raise(number, &stage);
        StagesController::StageStarted.Raise(number, &stage);
    }

    // Also expects y 25 for each element, so every comparison of positions checks the height of
    // the row as well.
    std::vector<float> ElementXs() const {
        std::vector<float> xs;
        for (GameObject* element : bar.taskElements) {
            xs.push_back(element->GetComponent<RectTransform>()->anchoredPosition.x);
            EXPECT_EQ(element->GetComponent<RectTransform>()->anchoredPosition.y, 25.0f);
        }
        return xs;
    }

    std::vector<bool> Ticks() const {
        std::vector<bool> ticks;
        for (GameObject* element : bar.taskElements) {
            ticks.push_back(element->GetComponent<Image>()->sprite() == &completeSprite);
        }
        return ticks;
    }

    // The pivot, the decoration and the bar all hang on holder, so it has to be declared first.
    RectTransform& holder = Rect("TaskBar", canvasObject.transform(), {0, 800}, {1000, 200});
    RectTransform& pivot = Rect("Pivot", holder.transform());
    RectTransform& deco = Rect("Deco", holder.transform());
    TaskBar& bar = holder.gameObject().AddComponent<TaskBar>();
};

struct LayoutCase {
    int tasks;
    float width;
    float pivotX;
    std::vector<float> elementXs;
};

class TaskBarLayoutTest : public TaskBarTest, public ::testing::WithParamInterface<LayoutCase> {};

// Each task adds 120 to the width, and the pivot stands at half the width less 50: three tasks
// give 360 and 130. The element after the first is 160 away, or 100 plus three spacings of 20;
// later ones follow at 120.
const LayoutCase layoutCases[] = {
    {0, 0, -50, {}},
    {1, 120, 10, {0}},
    {2, 240, 70, {0, 160}},
    {3, 360, 130, {0, 160, 280}},
    {4, 480, 190, {0, 160, 280, 400}},
};

TEST_P(TaskBarLayoutTest, BuildsOneElementPerEstimatedTaskAtTheStageStart) {
    const LayoutCase& c = GetParam();
    SetTasks(stage, c.tasks);
    StagesController::RequestStageSpawn.Raise(0, &stage);
    // The request alone must not build anything.
    EXPECT_TRUE(bar.taskElements.empty()) << "built before the start";

    StagesController::StageStarted.Raise(0, &stage);
    EXPECT_TRUE(pivot.gameObject().activeSelf());
    EXPECT_EQ(bar.amountOfTasks, c.tasks);
    EXPECT_EQ(bar.currentTask, 0);
    EXPECT_EQ(ElementXs(), c.elementXs);
    ASSERT_EQ(bar.taskElementIcons.size(), c.elementXs.size());
    // The icons are kept in a second list in the same order as the elements, so one index serves
    // both.
    for (size_t i = 0; i < bar.taskElements.size(); ++i) {
        EXPECT_EQ(bar.taskElements[i]->transform().parent(), &pivot.transform());
        EXPECT_EQ(bar.taskElementIcons[i], bar.taskElements[i]->GetComponent<Image>());
    }
    EXPECT_EQ(pivot.sizeDelta, Vector2(c.width, 100));
    EXPECT_EQ(deco.sizeDelta, Vector2(c.width, 10));
    EXPECT_EQ(pivot.anchoredPosition, Vector2(c.pivotX, 0));
    harness.Step();
    // This holds for a stage without tasks too, where the row is empty but the pivot and the frame
    // are still shown.
    EXPECT_EQ(frameState(), "shown");
}

INSTANTIATE_TEST_SUITE_P(Counts, TaskBarLayoutTest, ::testing::ValuesIn(layoutCases));

TEST_F(TaskBarTest, FirstAnnouncementHidesTheFrameAndTicksNothing) {
    StartStage(3);
    harness.Step();
    TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 4);
    // 90 frames are more than a full completion takes, so the unchanged row position shows that no
    // slide was started.
    harness.StepSeconds(1.5f);
    EXPECT_EQ(frameState(), "hidden");
    EXPECT_EQ(bar.currentTask, 0);
    EXPECT_EQ(bar.currentIssue, Issue::Plaque);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(pivot.anchoredPosition, Vector2(130, 0));
}

TEST_F(TaskBarTest, CompletionTicksSlidesTheRowThenShowsTheFrameAndPushesTheNextTasksApart) {
    StartStage(3);
    TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 4);
    harness.Step();

    TeethController::CleaningStageChanged.Raise(Issue::Caries, Issue::Plaque, 2);
    // Checked before any frame is stepped: unlike the slide, the tick doesn't take time.
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(bar.currentTask, 1);
    // 130 − 100 − 3·20: two tasks still to come.
    const float target = -30;
    // The slide of 160 has begun within the raise itself but has covered less than half the way.
    EXPECT_LT(pivot.anchoredPosition.x, 130.0f);
    EXPECT_GT(pivot.anchoredPosition.x, target + 0.5f * 160);
    // 21 frames in, the row is still moving; at 27 it has arrived exactly, with the frame still
    // hidden.
    harness.StepSeconds(0.35f);
    EXPECT_GT(pivot.anchoredPosition.x, target);
    harness.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(pivot.anchoredPosition.x, target);
    EXPECT_EQ(pivot.anchoredPosition.y, 0.0f);
    EXPECT_EQ(frameState(), "hidden");

    // By frame 45 the frame is back while the elements haven't moved yet. The last one is pushed
    // from 280 to 320 only after that, leaving 160 between the task in progress and the next.
    harness.StepSeconds(0.3f);
    EXPECT_EQ(frameState(), "shown");
    EXPECT_EQ(ElementXs(), (std::vector<float>{0, 160, 280}));
    harness.StepSeconds(0.35f);
    EXPECT_EQ(ElementXs(), (std::vector<float>{0, 160, 320}));

    TeethController::CleaningStageChanged.Raise(Issue::Decay, Issue::Caries, 1);
    harness.StepSeconds(1.5f);
    // −30 − 100 − 20: the last task comes next.
    EXPECT_FLOAT_EQ(pivot.anchoredPosition.x, -150.0f);
    // The gap behind the task in progress closes to 120 and the one before it opens to 160. Row
    // and element positions add up to the same place at each stop: 130 + 0, -30 + 160 and -150 +
    // 280 are all 130.
    EXPECT_EQ(ElementXs(), (std::vector<float>{0, 120, 280}));
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, false}));
}

TEST_F(TaskBarTest, TheFinalAnnouncementAndASkipEachTickOffTheTaskInProgress) {
    StartStage(2);
    TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 4);
    TeethController::CleaningStageChanged.Raise(Issue::Caries, Issue::Plaque, 2);
    harness.StepSeconds(1.5f);
    // No issue follows, yet the previous one still counts as completed, so the second element is
    // ticked at once.
    TeethController::CleaningStageChanged.Raise(Issue::None, Issue::Caries, 0);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, true}));
    EXPECT_EQ(bar.currentIssue, Issue::None);

    // Started without a stage end in between. The new row replaces the old one, as the two entries
    // in the ticks below show.
    StartStage(2, 1);
    TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 4);
    TeethController::CleaningStageChanged.Raise(Issue::None, Issue::Plaque, 0);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false}));
}

TEST_F(TaskBarTest, MoreCompletionsThanElementsLeaveTheRowAndOtherListenersAlone) {
    int heard = 0;
    Subscription listener =
        TeethController::CleaningStageChanged.Subscribe([&heard](Issue, Issue, int) { ++heard; });
    StartStage(1);
    TeethController::CleaningStageChanged.Raise(Issue::Braces, Issue::None, 4);
    TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::Braces, 2);
    harness.StepSeconds(1.5f);
    // The row's resting place after the only element was completed; the extra completion must not
    // slide it further.
    const Vector2 settled = pivot.anchoredPosition;

    TeethController::CleaningStageChanged.Raise(Issue::None, Issue::Plaque, 0);
    harness.StepSeconds(1.5f);
    // All three raises reached the test's own listener, including the one that had no element left
    // to tick.
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(pivot.anchoredPosition, settled);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true}));
    // The count still goes up past the single element, so currentTask can exceed the last index of
    // taskElements.
    EXPECT_EQ(bar.currentTask, 2);
    EXPECT_EQ(frameState(), "shown");
}

TEST_F(TaskBarTest, StageEndTearsTheRowDownAndANewStageBuildsAFreshOne) {
    StartStage(3);
    TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 4);
    TeethController::CleaningStageChanged.Raise(Issue::None, Issue::Plaque, 0);
    const std::vector<Ref<GameObject>> old = bar.taskElements;
    StagesController::StageFinished.Raise(0, true, false);
    // The list is emptied and the pivot hidden at once, while the child objects are checked as
    // gone only after the next frame.
    EXPECT_TRUE(bar.taskElements.empty());
    EXPECT_FALSE(pivot.gameObject().activeSelf());
    harness.Step();
    EXPECT_EQ(pivot.transform().childCount(), 0);

    // Started before the finished stage's slide would have ended: nothing of it may reach the new row.
    StartStage(2, 1);
    // 120 frames are far more than the old slide had left. A leftover from it would move the new
    // row away from 70, its place for two tasks.
    harness.StepSeconds(2);
    EXPECT_EQ(pivot.transform().childCount(), 2);
    EXPECT_EQ(bar.currentTask, 0);
    EXPECT_EQ(pivot.anchoredPosition, Vector2(70, 0));
    EXPECT_EQ(ElementXs(), (std::vector<float>{0, 160}));
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false}));
}

TEST_F(TaskBarTest, AStageEndBeforeAnyStartHasNothingToTearDown) {
    // No row exists yet, so the lists are empty and the pivot is still hidden from the setup.
    StagesController::StageFinished.Raise(0, false, false);
    EXPECT_TRUE(bar.taskElements.empty());
    EXPECT_FALSE(pivot.gameObject().activeSelf());
}

TEST_F(TaskBarTest, ARequestWithoutItsRecordIsReportedAndKeepsTheLastEstimate) {
    LogCapture capture;
    SetTasks(stage, 2);
    StagesController::RequestStageSpawn.Raise(0, &stage);
    StagesController::RequestStageSpawn.Raise(1, nullptr);
    EXPECT_TRUE(capture.Contains("TaskBar: a stage was requested without its record"));
    // The count is taken over at the request, without a start, and the null request leaves it at
    // 2.
    EXPECT_EQ(bar.amountOfTasks, 2);
}

}  // namespace
