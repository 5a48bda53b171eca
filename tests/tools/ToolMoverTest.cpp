/*
 * Drives one ToolMover with simulated touches and checks how pointer movement becomes the tool's
 * logic position. A press only notes where the finger is; later frames turn its travel into yaw
 * and lift, add a push near the side edges, and let the last speed glide on after the finger has
 * gone. The position is clamped to the record's bounds and also raised as a pair from 0 to 1,
 * which the fixture collects in events. Several tests then hold the tool through the separate
 * locks of the options window, the guide and dead tooth removal. The expected numbers assume a
 * screen of 1000 by 2000 pixels.
 */
#include <cmath>

#include "ToolsFixture.h"
#include "platform/render/MeshRenderer.h"
#include "settings/OptionsWindow.h"
#include "treatments/deadtooth/DeadTooth.h"
#include "tutorial/GuideMrg.h"

namespace {

class ToolMoverTest : public ToolsFixture {
protected:
    // The tool is instantiated from a registered template, so that it carries the same record and
    // child objects as a loaded one. The subscription is kept in a member to last as long as the
    // test that reads events.
    void SetUp() override {
        RegisterStandInTool("Pivot_Drill", 1);
        ConstructionScope construction(scene);
        root = &Instantiate(*Resources::Load("Pivot_Drill"));
        mover = root->GetComponent<ToolMover>();
        positions = ToolMover::ToolNormalizedPositionChanged.Subscribe([this](float h, float v) {
            events.push_back({h, v});
        });
    }

    ToolsConfig& config() { return ConfigOf(Issue::Plaque); }
    // The logic position is not a point in space: x is the yaw in degrees and y the height, as the
    // first test shows by comparing them with the transform.
    float X() const { return mover->GetCurrentLogicPosition().x; }
    float Y() const { return mover->GetCurrentLogicPosition().y; }
    // Input takes effect only when a frame runs, so each of these helpers steps one frame after
    // changing the pointer.
    void Press(Vector2 at) {
        harness.input().Press(at);
        harness.Step();
    }
    void MoveTo(Vector2 at) {
        harness.input().Move(at);
        harness.Step();
    }
    void Release() {
        harness.input().Release();
        harness.Step();
    }

    GameObject* root = nullptr;
    ToolMover* mover = nullptr;
    Subscription positions;
    std::vector<Vector2> events;
};

TEST_F(ToolMoverTest, DragTurnsAgainstTheFingerAndLiftsWithItOverTheScreenHeight) {
    struct Case {
        Vector2 delta;
        float x;
        float y;
    };
    // Gains 130 and 6, over a height of 2000 pixels.
    const Case cases[] = {
        {{100, 0}, -6.5f, 0}, {{-40, 0}, 2.6f, 0}, {{0, 100}, 0, 0.3f}, {{20, -50}, -1.3f, -0.15f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delta.x << "," << c.delta.y);
        // Puts the tool back at the origin and drops the glide left by the previous case;
        // otherwise the exact zero check after the press would fail.
        mover->UnlockMovement(0, 0);
        Press({500, 1000});
        EXPECT_EQ(mover->GetCurrentLogicPosition(), Vector2(0, 0));
        // For example, 100 pixels to the right give -100 * 130 / 2000 = -6.5 degrees, and 50
        // pixels down give -50 * 6 / 2000 = -0.15 of height.
        MoveTo(Vector2{500, 1000} + c.delta);
        EXPECT_NEAR(X(), c.x, 1e-4f);
        EXPECT_NEAR(Y(), c.y, 1e-4f);
        EXPECT_EQ(root->transform().localPosition(), Vector3(0, Y(), -2));
        // Euler angles are read back from 0 to 360, so a yaw of -6.5 appears as 353.5.
        EXPECT_NEAR(root->transform().localRotation().eulerAngles().y, c.x < 0 ? 360 + c.x : c.x, 1e-3f);
        Release();
    }
}

TEST_F(ToolMoverTest, WorkingSwitchesToTheSlowerGainsAndBack) {
    harness.Step();
    EXPECT_EQ(mover->currentHorizontalSpeed(), 130);
    EXPECT_EQ(mover->currentVerticalSpeed(), 6);
    Tool::Working.Raise(true);
    EXPECT_EQ(mover->currentHorizontalSpeed(), 90);
    EXPECT_EQ(mover->currentVerticalSpeed(), 5.5f);
    Tool::Working.Raise(false);
    EXPECT_EQ(mover->currentHorizontalSpeed(), 130);
}

TEST_F(ToolMoverTest, TouchInTheTopBandDoesNotSteerAndTheGlideGoesOn) {
    Press({500, 1000});
    MoveTo({600, 1000});
    const float step = mover->lastHorizontalSpeed();
    ASSERT_NEAR(step, 6.5f, 1e-4f);
    // The finger has gone 100 pixels back, but at this height that is ignored and the last speed
    // of 6.5 glides on, cut to 6.5 * (1 - 10 / 60), about 5.42.
    MoveTo({500, 1950});
    EXPECT_NEAR(mover->lastHorizontalSpeed(), step * (1 - frame * 10), 1e-4f);
    EXPECT_NEAR(X(), -step - step * (1 - frame * 10), 1e-3f);
    // The previous pointer position is still the one from below the band.
    const float before = X();
    MoveTo({600, 1000});
    // Had the frame in the band stored x 500, this move would count as a drag of 100 pixels and
    // turn the tool by a further -6.5.
    EXPECT_NEAR(X(), before, 1e-4f);
}

TEST_F(ToolMoverTest, EdgePushGrowsFromTheEdgeBandsInnerBorderToTheScreenEdge) {
    struct Case {
        float pointerX;
        float share;  // of the full push, signed as the yaw moves
    };
    // Each band covers 300 pixels of the 1000, and the share grows linearly across it: at 150 it
    // is 1 - 150 / 300 = 0.5, and at 850 the same with the opposite sign.
    const Case cases[] = {{0, 1}, {150, 0.5f}, {300, 0}, {500, 0}, {700, 0}, {850, -0.5f}, {1000, -1}};
    const float push = 130 * frame * 0.3f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointerX);
        mover->UnlockMovement(0, 0);
        Press({c.pointerX, 1000});
        // Together with the frame inside Press this makes ten frames. A full push is 130 / 60 *
        // 0.3 = 0.65 degrees a frame, so the largest case ends at 6.5, well inside the bound of
        // 40.
        harness.Step(9);
        EXPECT_NEAR(X(), 10 * push * c.share, 1e-3f);
        Release();
    }
}

TEST_F(ToolMoverTest, EdgePushStopsAtTheHorizontalBound) {
    Press({0, 1000});
    // Unclamped, ten seconds of 0.65 degrees a frame would come to 390.
    harness.StepSeconds(10);
    EXPECT_EQ(X(), 40);
    EXPECT_NEAR(events.back().x, 1, 1e-6f);
}

TEST_F(ToolMoverTest, GlideShrinksEachFrameByTheDragFactorAndStopsAtOnceWhenItReachesOne) {
    struct Case {
        float drag;
        float factor;
    };
    // The factor is 1 minus frame time times drag, held at zero from below: a drag of 60 gives
    // exactly 0, and 120 would give -1 and send the tool backwards.
    for (const Case& c : {Case{10, 1 - frame * 10}, Case{3, 1 - frame * 3}, Case{60, 0}, Case{120, 0}}) {
        SCOPED_TRACE(c.drag);
        config().movementInertiaDragAmount = c.drag;
        mover->UnlockMovement(0, 0);
        Press({500, 1000});
        MoveTo({540, 1000});
        const float step = mover->lastHorizontalSpeed();
        Release();
        EXPECT_NEAR(mover->lastHorizontalSpeed(), step * c.factor, 1e-4f);
        const float x = X();
        harness.Step();
        EXPECT_NEAR(mover->lastHorizontalSpeed(), step * c.factor * c.factor, 1e-4f);
        // The speed is cut before it is applied, so the second frame of the glide already moves by
        // the factor squared.
        EXPECT_NEAR(X(), x - step * c.factor * c.factor, 1e-4f);
    }
}

TEST_F(ToolMoverTest, LogicPositionAndItsNormalisedFormStayWithinTheBounds) {
    const Vector2 drags[] = {{-2000, 3000}, {2000, -3000}, {-1000, -1000}, {1500, 1500}};
    for (const Vector2& d : drags) {
        Press({500, 900});
        // A quarter of each drag keeps the pointer on the screen: the first one ends at (0, 1650).
        MoveTo(Vector2{500, 900} + d * 0.25f);
        Release();
        harness.Step(10);
    }
    ASSERT_FALSE(events.empty());
    for (const Vector2& e : events) {
        EXPECT_GE(e.x, 0);
        EXPECT_LE(e.x, 1);
        EXPECT_GE(e.y, 0);
        EXPECT_LE(e.y, 1);
    }
    // Positions handed in from outside are clamped too, here to the record's bounds of 40 and 1.5,
    // which read as 0 and 1 in the normalised form.
    mover->UnlockMovement(-100, 100);
    EXPECT_EQ(mover->GetCurrentLogicPosition(), Vector2(-40, 1.5f));
    EXPECT_EQ(events.back(), Vector2(0, 1));
}

TEST_F(ToolMoverTest, AimingPivotEasesToTheDepthOfTheJawBelowWithZeroCountingAsLower) {
    struct Case {
        float y;
        float depth;
    };
    Transform& pivot = *mover->toolTeethPivot;
    for (const Case& c : {Case{0.5f, -2.7f}, Case{0, -2.2f}, Case{-0.5f, -2.2f}}) {
        SCOPED_TRACE(c.y);
        mover->UnlockMovement(0, c.y);
        pivot.SetLocalPosition({0, 0, -1});
        harness.Step();
        // One frame covers 5 / 60 of the remaining distance: from -1 towards -2.7 that is -1.7 /
        // 12, which gives about -1.142.
        EXPECT_NEAR(pivot.localPosition().z, -1 + (c.depth + 1) * frame * 5, 1e-4f);
        harness.StepSeconds(3);
        EXPECT_NEAR(pivot.localPosition().z, c.depth, 1e-3f);
    }
}

TEST_F(ToolMoverTest, AimingCircleIsDrawnExactlyWhenTheRecordSaysSo) {
    auto* circle = mover->toolTeethPivot->gameObject().GetComponent<SpriteRenderer>();
    config().showTargetingCircle = false;
    harness.Step();
    EXPECT_FALSE(circle->enabled());
    config().showTargetingCircle = true;
    harness.Step();
    EXPECT_TRUE(circle->enabled());
}

TEST_F(ToolMoverTest, OptionsWindowHoldsTheToolStillAndClosingItReplacesItWhereItWas) {
    Press({500, 1000});
    MoveTo({600, 1000});
    OptionsWindow::RequestToolMovementLock.Raise(true);
    const Vector2 held = mover->GetCurrentLogicPosition();
    MoveTo({200, 1400});
    Release();
    harness.Step(5);
    EXPECT_EQ(mover->GetCurrentLogicPosition(), held);
    // Drops what was raised before and during the lock, so that the single event counted below
    // comes from the unlocking itself.
    events.clear();
    OptionsWindow::RequestToolMovementLock.Raise(false);
    EXPECT_EQ(mover->GetCurrentLogicPosition(), held);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NEAR(events[0].x, held.x / 80 + 0.5f, 1e-6f);
    // No inertia is left over from before the lock.
    EXPECT_EQ(mover->lastHorizontalSpeed(), 0);
    harness.Step();
    EXPECT_EQ(mover->GetCurrentLogicPosition(), held);
}

TEST_F(ToolMoverTest, GuideLockIsIndependentOfTheGamesLock) {
    GuideMrg::OnStartGuiding.Raise(true, false);
    EXPECT_TRUE(mover->lockMove_Guide);
    // This releases the game's own lock only; the guide's flag still holds the tool during the
    // drag that follows.
    mover->UnlockMovement();
    Press({500, 1000});
    MoveTo({600, 1000});
    EXPECT_EQ(X(), 0);
    Release();
    GuideMrg::OnStartGuiding.Raise(false, false);
    Press({500, 1000});
    MoveTo({600, 1000});
    EXPECT_NEAR(X(), -6.5f, 1e-4f);
}

TEST_F(ToolMoverTest, DeadToothRemovalHidesTheAimAndTheModelAndHoldsTheToolUntilItIsDone) {
    GameObject& pivot = mover->toolTeethPivot->gameObject();
    Transform* model = mover->transform().Find("Model");
    ASSERT_NE(model, nullptr);
    auto& drawn = model->gameObject().AddComponent<MeshRenderer>();
    // One renderer is visible and one is switched off beforehand, so the end of the removal must
    // bring back the earlier state of each part and cannot simply enable them all.
    auto& hidden = scene.CreateGameObject("Spare", model).AddComponent<MeshRenderer>();
    hidden.SetEnabled(false);
    DeadTooth::RemovingStarted.Raise();
    EXPECT_FALSE(mover->canMove());
    EXPECT_FALSE(pivot.activeSelf());
    EXPECT_FALSE(drawn.enabled()) << "the tool would cover the tooth being pulled";
    EXPECT_TRUE(model->gameObject().activeSelf()) << "its contact stays";
    DeadTooth::Removed.Raise();
    EXPECT_TRUE(mover->canMove());
    EXPECT_TRUE(pivot.activeSelf());
    EXPECT_TRUE(drawn.enabled());
    EXPECT_FALSE(hidden.enabled()) << "a part hidden before stays hidden";
}

}  // namespace
