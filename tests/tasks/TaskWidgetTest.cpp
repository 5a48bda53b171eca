/*
 * Checks where a task widget places itself in its row and whether it shows, for a given number of
 * issues in the level. The fixture builds a widget away from its slot, a test raises
 * DefinedLevelIssues, and the widget's position and its CanvasGroup's alpha are read back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "tasks/TaskWidget.h"
#include "tasks/TasksFixture.h"

namespace {

struct WidgetCase {
    int taskOrder;
    int levelIssues;
    float alpha;
    float x;
};

// x is 200 * taskOrder - 100 * (levelIssues - 1), which centres the used slots on 0: order 2 of 3
// gives 400 - 200 = 200. Alpha is 1 while taskOrder is below levelIssues. Hidden widgets are
// placed by the same formula, so order 2 of 2 stands at 300.
const WidgetCase widgetCases[] = {
    {0, 1, 1, 0},   {0, 2, 1, -100}, {1, 2, 1, 100}, {0, 3, 1, -200}, {1, 3, 1, 0},
    {2, 3, 1, 200}, {2, 2, 0, 300},  {3, 3, 0, 400}, {0, 0, 0, 100},
};

class TaskWidgetTest : public TasksFixture, public ::testing::WithParamInterface<WidgetCase> {
protected:
    // Starts at {37, 12}, off any slot, so a widget that failed to set x or y would be noticed.
    // `group` follows the widget made last.
    TaskWidget& MakeWidget(int order) {
        RectTransform& rect = Rect("Widget" + std::to_string(order), row.transform(), {37, 12});
        // A pivot off centre: the widget must still put its pivot at its slot.
        rect.pivot = Vector2(0.25f, 0.5f);
        group = &rect.gameObject().AddComponent<CanvasGroup>();
        TaskWidget& widget = rect.gameObject().AddComponent<TaskWidget>();
        widget.taskOrder = order;
        return widget;
    }

    // `count` must be from 0 to 5, the length of `kinds`.
    static std::vector<Issue> Issues(int count) {
        const Issue kinds[] = {Issue::Plaque, Issue::Caries, Issue::Decay, Issue::Braces, Issue::Engravings};
        return std::vector<Issue>(kinds, kinds + count);
    }

    RectTransform& row = Rect("Row", canvasObject.transform(), {0, 700}, {800, 200});
    CanvasGroup* group = nullptr;
};

TEST_P(TaskWidgetTest, ShowsItselfWhenTheLevelHasItsSlotAndCentresTheRow) {
    const WidgetCase& c = GetParam();
    TaskWidget& widget = MakeWidget(c.taskOrder);
    RectTransform& rect = *widget.gameObject().GetComponent<RectTransform>();
    TeethController::DefinedLevelIssues.Raise(Issues(c.levelIssues));
    EXPECT_EQ(group->alpha, c.alpha);
    EXPECT_EQ(widget.currentAmountOfTasks(), c.levelIssues);
    EXPECT_FLOAT_EQ(widget.transform().localPosition().x, c.x);
    EXPECT_NEAR(rect.localPivotPosition().x, c.x, 1e-3f);
    EXPECT_NEAR(rect.localPivotPosition().y, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Slots, TaskWidgetTest, ::testing::ValuesIn(widgetCases));

// A plain TEST_F on this class has no parameter, so it must not call GetParam().
TEST_F(TaskWidgetTest, ANewTeethSetMovesAndShowsTheSlotsAgain) {
    TaskWidget& third = MakeWidget(2);
    TeethController::DefinedLevelIssues.Raise(Issues(2));
    ASSERT_EQ(group->alpha, 0.0f);
    TeethController::DefinedLevelIssues.Raise(Issues(4));
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(third.transform().localPosition().x, 100.0f);
}

TEST_F(TaskWidgetTest, WithoutACanvasGroupItSaysSoAndStillTakesItsPlace) {
    LogCapture capture;
    RectTransform& rect = Rect("Bare", row.transform());
    TaskWidget& widget = rect.gameObject().AddComponent<TaskWidget>();
    widget.taskOrder = 2;
    TeethController::DefinedLevelIssues.Raise(Issues(3));
    EXPECT_TRUE(capture.Contains("TaskWidget Bare: no CanvasGroup on its object"));
    EXPECT_NEAR(rect.localPivotPosition().x, 200.0f, 1e-3f);
}

}  // namespace
