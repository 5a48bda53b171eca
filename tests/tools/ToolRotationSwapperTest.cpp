/*
 * Checks how a ToolRotationSwapper turns the normalised tool position into a target rotation for
 * its object. The events are raised directly, so no mover is needed. The swapper remembers a side
 * and a jaw, each changing only past a dead band around the middle, and the remembered values
 * decide yaw and roll. Steps in the tables therefore depend on the ones before them and must keep
 * their order.
 */
#include "ToolsFixture.h"

namespace {

class ToolRotationSwapperTest : public ToolsFixture {
protected:
    void SetUp() override {
        // The two roll angles differ in sign, so the z of a target tells which jaw was chosen.
        config().horizontalRotationChange = 20;
        config().topSideRotation = 15;
        config().botSideRotation = -10;
        ConstructionScope construction(scene);
        head = &scene.CreateGameObject("Head");
        swapper = &head->AddComponent<ToolRotationSwapper>();
        swapper->fixedIssue = Issue::Plaque;
    }

    ToolsConfig& config() { return ConfigOf(Issue::Plaque); }
    // u is how far right the finger has taken the tool: the event carries 1 - u.
    static void MoveTo(float u, float vertical = 0.5f) {
        ToolMover::ToolNormalizedPositionChanged.Raise(1 - u, vertical);
    }

    GameObject* head = nullptr;
    ToolRotationSwapper* swapper = nullptr;
};

TEST_F(ToolRotationSwapperTest, SideChangesOnlyBeyondTheDeadBand) {
    struct Step {
        float u;
        bool right;
    };
    // Between 0.4 and 0.6 the side stays as it was: 0.5 reads right at the start but left after
    // 0.39.
    const Step steps[] = {{0.5f, true},   {0.45f, true}, {0.41f, true}, {0.39f, false}, {0.5f, false},
                          {0.59f, false}, {0.61f, true}, {0.45f, true}, {0.1f, false},  {0.9f, true}};
    EXPECT_TRUE(swapper->isRight());
    for (const Step& s : steps) {
        SCOPED_TRACE(s.u);
        MoveTo(s.u);
        EXPECT_EQ(swapper->isRight(), s.right);
    }
}

TEST_F(ToolRotationSwapperTest, JawChangesOnlyBeyondTheDeadBand) {
    struct Step {
        float vertical;
        bool up;
    };
    const Step steps[] = {{0.5f, false}, {0.59f, false}, {0.61f, true},  {0.45f, true},
                          {0.41f, true}, {0.39f, false}, {0.55f, false}, {1, true}};
    EXPECT_FALSE(swapper->isUp());
    for (const Step& s : steps) {
        SCOPED_TRACE(s.vertical);
        MoveTo(0.75f, s.vertical);
        EXPECT_EQ(swapper->isUp(), s.up);
    }
}

TEST_F(ToolRotationSwapperTest, EachSideSweepsTheWholeSwingOverItsHalf) {
    struct Case {
        float u;
        float vertical;
        Vector3 euler;
    };
    // On the right the yaw is (u - 0.75) * 80, so 0.6 gives -12; on the left it is (u - 0.25) *
    // 80, so 0.2 gives -4. At 0.5 the result is 20 because the case before went to the left.
    const Case cases[] = {{1, 0.5f, {0, 20, -10}},    {0.75f, 0.5f, {0, 0, -10}}, {0.6f, 0.5f, {0, -12, -10}},
                          {0.2f, 0.5f, {0, -4, -10}}, {0, 0.5f, {0, -20, -10}},   {0.5f, 0.5f, {0, 20, -10}},
                          {0.5f, 0.9f, {0, 20, 15}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u);
        MoveTo(c.u, c.vertical);
        EXPECT_NEAR(swapper->targetVectorRotation().y, c.euler.y, 1e-4f);
        EXPECT_NEAR(swapper->targetVectorRotation().z, c.euler.z, 1e-4f);
    }
}

TEST_F(ToolRotationSwapperTest, TurnsTowardsTheTargetAtTheRecordsSpeed) {
    MoveTo(1, 0.5f);
    const Quaternion target = swapper->targetRotation();
    harness.Step();
    // One frame covers 3 / 60 of the way, measured from the identity rotation the head starts
    // with.
    const Quaternion once = Quaternion::Lerp(Quaternion::identity, target, frame * 3);
    EXPECT_NEAR(Quaternion::Angle(head->transform().localRotation(), once), 0, 0.01f);
    harness.StepSeconds(5);
    EXPECT_NEAR(Quaternion::Angle(head->transform().localRotation(), target), 0, 0.05f);
}

}  // namespace
