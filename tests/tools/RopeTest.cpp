/*
 * Follows a rope through its life: built by the first registered anchor, dragged and settled,
 * re-hung from another anchor, hidden and shown again, and left unbuilt when a part is missing.
 * Anchors arrive through Register and take effect at once, while the joints connect and the chain
 * swings during harness steps. Checks made before a Step therefore look at what the registration
 * did, and those after it at physics and drawing. Long runs of 480 steps let the swing die down
 * before positions are compared.
 */
#include "RopeFixture.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

using RopeTest = RopeFixture;

TEST_F(RopeTest, FirstRegistrationHangsTheSegmentsStraightDownFromTheAnchor) {
    Register(holder);
    ASSERT_TRUE(rope->initialized());
    ASSERT_EQ(rope->ropeSegments().size(), static_cast<size_t>(ropeSegments));
    ASSERT_EQ(rope->segmentsRb().size(), static_cast<size_t>(ropeSegments));
    EXPECT_EQ(tube->transform().childCount(), ropeSegments);
    for (int i = 0; i < ropeSegments; ++i) {
        SCOPED_TRACE(i);
        Transform& segment = Segment(i);
        EXPECT_EQ(segment.parent(), &tube->transform());
        EXPECT_FLOAT_EQ(segment.localScale().y, segmentHalf);
        // Centres are 0.1 apart: with the anchor at y 1 the five segments stand at 1, 0.9, 0.8,
        // 0.7 and 0.6, in world space although their parent is offset.
        const Vector3 expected = Vector3(0, 1, 0) + Vector3::down * (2 * segmentHalf * static_cast<float>(i));
        EXPECT_LT(Vector3::Distance(segment.position(), expected), 1e-5f);
        Rigidbody& body = *rope->segmentsRb()[static_cast<size_t>(i)];
        EXPECT_FLOAT_EQ(body.mass, 0.05f);
        EXPECT_FLOAT_EQ(body.angularDrag, 1);
        // The first segment is kinematic and is placed at the anchor; the others are left to the
        // simulation and hang on the one before them.
        EXPECT_EQ(body.isKinematic, i == 0);
        auto* joint = segment.gameObject().GetComponent<CharacterJoint>();
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(joint->connectedBody, i == 0 ? holder : rope->segmentsRb()[static_cast<size_t>(i) - 1].get());
        EXPECT_FLOAT_EQ(joint->lowTwistLimit.limit, -15);
        EXPECT_FLOAT_EQ(joint->highTwistLimit.limit, 15);
        EXPECT_FLOAT_EQ(joint->swingLimitSpring.spring, 50);
        EXPECT_FLOAT_EQ(joint->swingLimitSpring.damper, 0.5f);
        // The joint ends are given outright. Left to be configured from the poses at connection,
        // they would take in any gap that existed at that moment.
        EXPECT_FALSE(joint->autoConfigureConnectedAnchor);
        EXPECT_EQ(joint->anchor, i == 0 ? Vector3::zero : Vector3::up);
        EXPECT_EQ(joint->connectedAnchor, i == 0 ? Vector3::zero : Vector3::down);
    }
    // A bare TubeRenderer starts with 12 sides, so 8 has been set by the rope.
    EXPECT_EQ(tube->sides(), 8);
    EXPECT_TRUE(tube->rendering());
    EXPECT_EQ(tube->GetComponent<MeshRenderer>()->sharedMaterial(), &material);
}

TEST_F(RopeTest, RopeStaysConnectedWhileItsHolderMovesAndSettlesBelowIt) {
    Register(holder);
    // The joints connect at the first fixed step, which the first frames may not reach.
    harness.Step(3);
    for (int i = 0; i < ropeSegments; ++i)
        EXPECT_TRUE(Segment(i).gameObject().GetComponent<CharacterJoint>()->connected());
    float worst = 0;
    for (int frame = 0; frame < 60; ++frame) {
        holder->transform().SetPosition(holder->transform().position() + Vector3(0.005f, 0, 0));
        harness.Step(1);
        worst = std::max(worst, WorstGap(*holder));
        // After 16 moves of 0.005 the holder has gone 0.08, and the last segment must trail it by
        // more than 0.01, which a chain carried along rigidly would not.
        if (frame == 15) {
            EXPECT_LT(Segment(ropeSegments - 1).position().x, holder->transform().position().x - 0.01f);
        }
    }
    EXPECT_LT(worst, 0.01f);
    harness.Step(480);
    EXPECT_LT(WorstGap(*holder), 0.002f);
    const Vector3 top = holder->transform().position();
    const Vector3 end = Segment(ropeSegments - 1).position();
    EXPECT_NEAR(end.x, top.x, 0.01f);
    // Four gaps of 0.1 separate the first and last centres, so the end rests 0.4 below the holder.
    EXPECT_NEAR(end.y, top.y - 2 * segmentHalf * (ropeSegments - 1), 0.01f);
}

TEST_F(RopeTest, TubeRunsThroughTheSegmentsRelativeToItsOwnTransform) {
    Register(holder);
    for (int frame = 0; frame < 20; ++frame) {
        holder->transform().SetPosition(holder->transform().position() + Vector3(0.01f, 0.002f, 0));
        harness.Step(1);
    }
    const Mesh& mesh = *tube->mesh();
    const int ring = tube->sides() + 1;
    ASSERT_EQ(mesh.vertexCount(), ring * ropeSegments);
    for (int k = 0; k < ropeSegments; ++k) {
        SCOPED_TRACE(k);
        Vector3 centre;
        // The ring holds sides() + 1 vertices; the extra one is left out of the mean, which it
        // would pull towards its own side.
        for (int j = 0; j < tube->sides(); ++j) centre += mesh.vertices()[static_cast<size_t>(k * ring + j)];
        centre = centre / static_cast<float>(tube->sides());
        // Subtracting the position is enough to reach the tube's local space because neither the
        // tube nor its parent is rotated or scaled.
        const Vector3 expected = Segment(k).position() - tube->transform().position();
        EXPECT_LT(Vector3::Distance(centre, expected), 1e-4f);
        EXPECT_LT(Vector3::Distance(rope->segmentsPositions()[static_cast<size_t>(k)], expected), 1e-5f);
        EXPECT_NEAR(Vector3::Distance(mesh.vertices()[static_cast<size_t>(k * ring)], centre), 0.01f, 1e-4f);
    }
}

TEST_F(RopeTest, TubeIsRebuiltEveryFrameInTheSameBuffers) {
    Register(holder);
    harness.Step(1);
    const Mesh& mesh = *tube->mesh();
    // The buffer addresses are kept to show that the per-frame rebuild reuses its storage: a
    // growing version with unchanged pointers means new contents and no reallocation.
    const Vector3* vertices = mesh.vertices().data();
    const Vector3* normals = mesh.normals().data();
    const int* triangles = mesh.triangles().data();
    const Vector3 before = mesh.vertices()[0];
    unsigned version = mesh.version();
    for (int frame = 0; frame < 5; ++frame) {
        holder->transform().SetPosition(holder->transform().position() + Vector3(0.02f, 0, 0));
        harness.Step(1);
        EXPECT_GT(mesh.version(), version);
        version = mesh.version();
    }
    EXPECT_NE(mesh.vertices()[0], before);
    EXPECT_EQ(mesh.vertices().data(), vertices);
    EXPECT_EQ(mesh.normals().data(), normals);
    EXPECT_EQ(mesh.triangles().data(), triangles);
}

TEST_F(RopeTest, LaterRegistrationMovesOnlyTheFirstSegmentAndTheChainFollows) {
    Register(holder);
    harness.Step(120);
    std::vector<Vector3> before;
    for (int i = 0; i < ropeSegments; ++i) before.push_back(Segment(i).position());
    Register(otherHolder);
    // The same child count shows that the chain was re-hung rather than built a second time.
    EXPECT_EQ(tube->transform().childCount(), ropeSegments);
    EXPECT_LT(Vector3::Distance(Segment(0).position(), otherHolder->transform().position()), 1e-5f);
    // Exact equality holds because no physics step has run since the positions were copied; these
    // segments catch up in the steps below.
    for (int i = 1; i < ropeSegments; ++i) EXPECT_EQ(Segment(i).position(), before[static_cast<size_t>(i)]);
    for (int i = 0; i < ropeSegments; ++i) {
        SCOPED_TRACE(i);
        auto& object = Segment(i).gameObject();
        EXPECT_EQ(object.GetComponent<CharacterJoint>()->connectedBody,
                  i == 0 ? otherHolder : rope->segmentsRb()[static_cast<size_t>(i) - 1].get());
    }
    harness.Step(480);
    EXPECT_LT(WorstGap(*otherHolder), 0.002f);
    EXPECT_NEAR(Segment(ropeSegments - 1).position().x, 0.25f, 0.01f);
}

TEST_F(RopeTest, StageFinishHidesTheTubeUntilTheNextAnchorRegisters) {
    Register(holder);
    StagesController::StageFinished.Raise(1, true, false);
    EXPECT_FALSE(tube->rendering());
    harness.Step(10);
    EXPECT_FALSE(tube->rendering());
    Register(otherHolder);
    EXPECT_TRUE(tube->rendering());
}

TEST_F(RopeTest, RegistrationWithoutAnchorHidesTheTubeAndFreezesItsPath) {
    Register(holder);
    harness.Step(2);
    Register(nullptr);
    EXPECT_FALSE(tube->rendering());
    EXPECT_EQ(rope->toolTarget(), nullptr);
    // The version stands still although the holder moves, so the mesh is not being rebuilt while
    // hidden; the segments themselves are kept.
    const unsigned version = tube->mesh()->version();
    holder->transform().SetPosition({1, 1, 0});
    harness.Step(5);
    EXPECT_EQ(tube->mesh()->version(), version);
    EXPECT_EQ(rope->ropeSegments().size(), static_cast<size_t>(ropeSegments));
}

TEST_F(RopeTest, HiddenRopeRestsAsItWasAndHangsFromTheNextAnchor) {
    struct Case {
        const char* name;
        // A plain function pointer takes lambdas without captures, which works because Register is
        // static.
        void (*hide)();
    };
    const Case cases[] = {
        {"no anchor", [] { Register(nullptr); }},
        {"stage finish", [] { StagesController::StageFinished.Raise(1, true, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Register(holder);
        harness.Step(240);
        // Hidden in mid-swing, with its holder still moving: a chain left to the steps would swing on.
        holder->transform().SetPosition(holder->transform().position() + Vector3(0.3f, 0, 0));
        harness.Step(4);
        c.hide();
        std::vector<Vector3> hidden;
        for (int i = 0; i < ropeSegments; ++i) hidden.push_back(Segment(i).position());
        holder->transform().SetPosition(holder->transform().position() + Vector3(0.2f, 0, 0));
        harness.Step(60);
        for (int i = 0; i < ropeSegments; ++i) {
            EXPECT_EQ(Segment(i).position(), hidden[static_cast<size_t>(i)]);
            // The first segment is kinematic, so sleep is asked only of the simulated ones.
            EXPECT_TRUE(i == 0 || rope->segmentsRb()[static_cast<size_t>(i)]->IsSleeping());
        }
        Register(otherHolder);
        harness.Step(480);
        EXPECT_LT(WorstGap(*otherHolder), 0.002f);
        EXPECT_NEAR(Segment(ropeSegments - 1).position().x, otherHolder->transform().position().x, 0.01f);
        // The holder goes back to its starting place so that the second case begins as the first
        // did; the rope itself is carried over.
        holder->transform().SetPosition({0, 1, 0});
    }
}

TEST_F(RopeTest, RegistrationWithoutAnchorBeforeAnyBuildsNothing) {
    // There is nothing to hide yet, and the rope must not take the null as its first anchor and
    // build a chain on it.
    Register(nullptr);
    harness.Step(2);
    EXPECT_FALSE(rope->initialized());
    EXPECT_EQ(tube->transform().childCount(), 0);
}

TEST_F(RopeTest, MissingAuthoredPartsAreReportedAndLeaveTheRopeUnbuilt) {
    struct Case {
        const char* name;
        bool dropTemplate;
        int segments;
        bool dropTube;
        const char* message;
    };
    const Case cases[] = {
        {"no template", true, ropeSegments, false,
         "Rope 'Rope' needs a segment template and at least one segment, has 5"},
        {"no segments", false, 0, false,
         "Rope 'Rope' needs a segment template and at least one segment, has 0"},
        {"no tube", false, ropeSegments, true, "Rope 'Rope' has no TubeRenderer under it"},
    };
    Resources::Register("BareSegment", [](GameObject& root) { root.AddComponent<Rigidbody>(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without clearing, a message from an earlier case could satisfy the check.
        capture.Clear();
        GameObject& object = scene.CreateGameObject("Rope");
        Rope& broken = object.AddComponent<Rope>();
        broken.RoapSegmentTemplate = c.dropTemplate ? nullptr : Resources::Load("BareSegment");
        broken.SegmentsCount = c.segments;
        if (!c.dropTube) scene.CreateGameObject("Tube", &object.transform()).AddComponent<TubeRenderer>();
        // Called directly, not through the event, so the fixture's own complete rope is not built
        // along with this one.
        broken.OnToolTargetRegistered(holder);
        EXPECT_TRUE(capture.Contains(c.message));
        EXPECT_FALSE(broken.initialized());
        EXPECT_EQ(broken.toolTarget(), nullptr);
        // An update with no segments has to pass without touching them.
        broken.Update();
    }
}

}  // namespace
