/*
 * Checks how the stage events choose the rope's anchor and what the cable view does with it. A
 * stage change goes to the tool controllers; the one whose Tool has the stage's issue raises
 * RegisterRopeToolTarget with its body, or with null when it uses no cable, and both the rope and
 * the cable react to that one event. The fixture also listens to it and collects the anchors in
 * raised, so the tests can tell no registration from a registration of null.
 */
#include "RopeFixture.h"
#include "teeth/TeethController.h"
#include "tools/Cable.h"
#include "tools/Tool.h"
#include "tools/ToolCableController.h"

namespace {

using Issue = ToothIssueDefinition;

// The rope's fixture plus a cable view and two tools: the extractor hangs on the cable, the drill does not.
class RopeCableTest : public RopeFixture {
protected:
    RopeCableTest() {
        ConstructionScope construction(scene);
        GameObject& cableObject = scene.CreateGameObject("Cable");
        end = &scene.CreateGameObject("End", &cableObject.transform()).transform();
        cable = &cableObject.AddComponent<Cable>();
        cable->ControllSegment = end;
        extractor = &MakeTool("Extractor", Issue::Decay, true, {1, 2, 3});
        drill = &MakeTool("Drill", Issue::Plaque, false, {-1, 2, 3});
        scoped.push_back(RopeToolTargetController::RegisterRopeToolTarget.Subscribe(
            [this](Rigidbody* anchor) { raised.push_back(anchor); }));
    }

    // A tool root carrying the Tool, with the anchor's body and its controller on a child.
    RopeToolTargetController& MakeTool(const std::string& name, Issue issue, bool usingCable,
                                       const Vector3& position) {
        GameObject& root = scene.CreateGameObject(name);
        root.AddComponent<Tool>().fixedIssue = issue;
        GameObject& tip = scene.CreateGameObject("CableAnchor", &root.transform());
        tip.transform().SetPosition(position);
        // Kinematic, so the anchor stays where a test puts it instead of falling during the steps.
        tip.AddComponent<Rigidbody>().isKinematic = true;
        auto& controller = tip.AddComponent<RopeToolTargetController>();
        controller.usingCable = usingCable;
        return controller;
    }

    static void StageChanges(Issue current, Issue previous = Issue::None) {
        TeethController::CleaningStageChanged.Raise(current, previous, 0);
    }

    Rigidbody* BodyOf(RopeToolTargetController& tool) const { return tool.GetComponent<Rigidbody>(); }

    Transform* end = nullptr;
    Cable* cable = nullptr;
    RopeToolTargetController* extractor = nullptr;
    RopeToolTargetController* drill = nullptr;
    std::vector<Subscription> scoped;
    std::vector<Rigidbody*> raised;
};

TEST_F(RopeCableTest, OnlyTheToolOfTheNewStageRegistersItsAnchor) {
    StageChanges(Issue::Decay);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], BodyOf(*extractor));
    StageChanges(Issue::Plaque, Issue::Decay);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1], nullptr);
    // Neither tool has the Braces issue, so this change raises nothing, not even a null.
    StageChanges(Issue::Braces, Issue::Plaque);
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(RopeCableTest, ToolWithoutCableHidesRopeAndCableWhenItBecomesCurrent) {
    StageChanges(Issue::Decay);
    harness.Step(1);
    EXPECT_TRUE(tube->rendering());
    EXPECT_TRUE(cable->gameObject().activeSelf());
    StageChanges(Issue::Plaque, Issue::Decay);
    EXPECT_FALSE(tube->rendering());
    EXPECT_FALSE(cable->gameObject().activeSelf());
    // Going back shows both again at once, without a frame in between, since the visibility is
    // switched by the registration itself.
    StageChanges(Issue::Decay, Issue::Plaque);
    EXPECT_TRUE(tube->rendering());
    EXPECT_TRUE(cable->gameObject().activeSelf());
}

TEST_F(RopeCableTest, CableEndFollowsTheAnchorAfterTheFrameUpdates) {
    StageChanges(Issue::Decay);
    Transform& anchor = BodyOf(*extractor)->transform();
    // The places are more than a unit apart, so a cable end still at the previous one after the
    // step would miss the tolerance by far.
    for (const Vector3& place : {Vector3(1, 2, 3), Vector3(-0.5f, 1, 0), Vector3(0, 0, 4)}) {
        anchor.SetPosition(place);
        harness.Step(1);
        EXPECT_LT(Vector3::Distance(end->position(), place), 1e-5f);
    }
}

TEST_F(RopeCableTest, StageFinishDeactivatesTheCableUntilTheNextRegistration) {
    StageChanges(Issue::Decay);
    StagesController::StageFinished.Raise(2, false, true);
    EXPECT_FALSE(cable->gameObject().activeSelf());
    // The tool and its anchor are still there, and frames alone must not bring the cable back; the
    // next registration does, even from a body that belongs to no tool.
    harness.Step(3);
    EXPECT_FALSE(cable->gameObject().activeSelf());
    Register(holder);
    EXPECT_TRUE(cable->gameObject().activeSelf());
    EXPECT_EQ(cable->toolTarget(), holder);
}

TEST_F(RopeCableTest, ToolCableEndStaysPinnedInTheSceneWhileTheToolMoves) {
    Transform* pinned = nullptr;
    GameObject* tool = nullptr;
    {
        ConstructionScope construction(scene);
        tool = &scene.CreateGameObject("ToolWithCable");
        pinned = &scene.CreateGameObject("SceneEnd", &tool->transform()).transform();
        tool->AddComponent<ToolCableController>().sceneAttachedSegment = pinned;
    }
    // The pinned segment is a child of the tool and would be carried along to (3, 1, 0) with it,
    // so the controller has to put it back in world space. The point (0, -4, -5) is not set here
    // and comes from the controller.
    for (const Vector3& place : {Vector3(3, 1, 0), Vector3(-2, 0.5f, 1)}) {
        tool->transform().SetPosition(place);
        harness.Step(1);
        EXPECT_LT(Vector3::Distance(pinned->position(), {0, -4, -5}), 1e-5f);
    }
}

TEST_F(RopeCableTest, ControllerWithoutToolOrBodyIsReportedAndRaisesNothingWrong) {
    {
        ConstructionScope construction(scene);
        scene.CreateGameObject("Loose").AddComponent<RopeToolTargetController>();
        GameObject& root = scene.CreateGameObject("Bodiless");
        root.AddComponent<Tool>().fixedIssue = Issue::Braces;
        root.AddComponent<RopeToolTargetController>();
    }
    EXPECT_TRUE(capture.Contains("RopeToolTargetController 'Loose' has no Tool on it or above it"));
    EXPECT_TRUE(
        capture.Contains("RopeToolTargetController 'Bodiless' has no Rigidbody to hang the cable from"));
    // Only Bodiless matches Braces, and having no body it registers null; a count of 1 therefore
    // also shows that Loose raised nothing.
    StageChanges(Issue::Braces);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], nullptr);
}

}  // namespace
