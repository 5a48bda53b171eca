/*
 * Places each of two task bar layouts under a bare canvas and drives it with the stage events. The
 * fixture registers the templates and prepares a stage with a fixed set of tasks; a test
 * instantiates a layout, raises the events with that stage and reads the state of the bar. The
 * layout must be in place before the events are raised, since they are sent once.
 */
#include <gtest/gtest.h>

#include "content/ContentResources.h"
#include "content/TaskBarLayouts.h"
#include "flow/StagesController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "support/GameHarness.h"
#include "tasks/TaskBar.h"
#include "tasks/TaskBarController.h"

namespace {

// The two forms the game does not show still build and work when a designer puts one in the HUD.
class TaskBarLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ContentResources::Register();
        canvas.AddComponent<Canvas>();
        // Three kinds a stage is sure to carry: plaque and caries on the top jaw, decay at the bottom.
        stage.topPlagueMin = stage.topPlagueMax = 1;
        // Equal minimum and maximum leave nothing to chance: each kind occurs exactly once, which
        // makes three tasks.
        stage.topCariesMin = stage.topCariesMax = 1;
        stage.botDecayedMin = stage.botDecayedMax = 1;
    }

    GameObject& Place(const char* name) {
        const Template* layout = Resources::Load(name);
        EXPECT_NE(layout, nullptr) << name;
        return Instantiate(*layout, &canvas.transform());
    }

    GameHarness harness;
    // The initialisers build on one another, so harness, scene and canvas must stay declared in
    // this order.
    Scene& scene = harness.EmptyScene();
    GameObject& canvas = scene.CreateGameObject("Canvas");
    StageConfig stage;
};

TEST_F(TaskBarLayoutsTest, TheSlotBarShowsThreeSlotsForAThreeTaskStage) {
    GameObject& root = Place(TaskBarLayouts::slotBar);
    auto* bar = root.GetComponent<TaskBarController>();
    ASSERT_NE(bar, nullptr);
    // The spawn request alone is enough for the slot bar to choose its form.
    StagesController::RequestStageSpawn.Raise(0, &stage);
    harness.Step();
    EXPECT_TRUE(bar->threeTasks->activeSelf());
    EXPECT_FALSE(bar->twoTasks->activeSelf());
    EXPECT_TRUE(harness.log().lines().empty()) << harness.log().lines().front().text;
}

TEST_F(TaskBarLayoutsTest, TheSlidingBarLaysOutOneElementPerTask) {
    GameObject& root = Place(TaskBarLayouts::slidingBar);
    auto* bar = root.GetComponent<TaskBar>();
    ASSERT_NE(bar, nullptr);
    StagesController::RequestStageSpawn.Raise(0, &stage);
    // The sliding bar is given the start of the stage as well, then a second to lay out its
    // elements.
    StagesController::StageStarted.Raise(0, &stage);
    harness.StepSeconds(1);
    // One task each for plaque, caries and decay.
    EXPECT_EQ(bar->amountOfTasks, 3);
    EXPECT_EQ(bar->taskElements.size(), 3u);
    EXPECT_TRUE(harness.log().lines().empty()) << harness.log().lines().front().text;
}

}  // namespace
