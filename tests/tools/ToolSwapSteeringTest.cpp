#include <cmath>

#include "ToolsFixture.h"
#include "flow/StagesController.h"
#include "teeth/TeethController.h"

namespace {

// The finger on the tool while the tools controller swaps one tool for the next, and between stages.
class ToolSwapSteeringTest : public ToolsFixture {
protected:
    void SetUp() override {
        for (size_t i = 0; i < ToolsController::toolPaths.size(); ++i)
            RegisterStandInTool(ToolsController::toolPaths[i], static_cast<int>(i) + 1);
        for (ToolsConfig& config : configs) {
            config.movementSpeedInactiveHorizontal = 350;
            config.movementSpeedInactiveVertical = 1;
        }
        ConstructionScope construction(scene);
        controller = &scene.CreateGameObject("Tools").AddComponent<ToolsController>();
    }

    void ChangeStage(Issue current, Issue previous) {
        TeethController::CleaningStageChanged.Raise(current, previous, 1);
    }
    ToolMover& Mover(Issue issue) { return *controller->toolMovers()[static_cast<size_t>(issue) - 1]; }
    void Hold(Vector2 at, bool press = false) {
        if (press) {
            harness.input().Press(at);
        } else {
            harness.input().Move(at);
        }
        harness.Step();
    }

    ToolsController* controller = nullptr;
};

TEST_F(ToolSwapSteeringTest, AFingerHeldThroughASwapMovesTheNewToolOnlyByWhatItDragsAfterwards) {
    ChangeStage(Issue::Plaque, Issue::None);
    harness.StepSeconds(0.5f);
    Hold({500, 1000}, true);
    Hold({400, 1000});
    const Vector2 left = Mover(Issue::Plaque).GetCurrentLogicPosition();
    ASSERT_NE(left.x, 0);

    // The finger stays down and wanders while the old tool slides out and the new one in.
    ChangeStage(Issue::Caries, Issue::Plaque);
    Vector2 finger{400, 1000};
    while (controller->isSwaping()) {
        finger += Vector2{6, 3};
        Hold(finger);
    }
    ToolMover& caries = Mover(Issue::Caries);
    EXPECT_EQ(caries.GetCurrentLogicPosition(), left);
    // Frames of a still finger after the swap move nothing; the next drag moves by its own length.
    for (int frame = 0; frame < 3; ++frame) {
        Hold(finger);
        EXPECT_EQ(caries.GetCurrentLogicPosition(), left) << frame;
    }
    Hold(finger + Vector2{20, 0});
    EXPECT_NEAR(caries.GetCurrentLogicPosition().x, left.x - 20 * 350 / screenHeight, 1e-4f);
    EXPECT_NEAR(caries.GetCurrentLogicPosition().y, left.y, 1e-5f);
}

TEST_F(ToolSwapSteeringTest, TheNextStagesFirstToolStartsInTheMiddle) {
    ChangeStage(Issue::Plaque, Issue::None);
    harness.StepSeconds(0.5f);
    Hold({500, 1000}, true);
    Hold({350, 1150});
    harness.input().Release();
    harness.StepSeconds(1);
    ASSERT_NE(Mover(Issue::Plaque).GetCurrentLogicPosition(), Vector2(0, 0));

    // As the game goes: the last fix leaves no issue (the controller keeps the tool's pose for the next
    // one), then the stage finishes, then the next stage's first issue comes.
    ChangeStage(Issue::None, Issue::Plaque);
    harness.StepSeconds(1);
    StagesController::StageFinished.Raise(0, true, false);
    ChangeStage(Issue::Plaque, Issue::None);
    harness.StepSeconds(0.5f);
    EXPECT_EQ(Mover(Issue::Plaque).GetCurrentLogicPosition(), Vector2(0, 0));
    EXPECT_EQ(Mover(Issue::Plaque).transform().localPosition(), Vector3(0, 0, -2));
}

}  // namespace
