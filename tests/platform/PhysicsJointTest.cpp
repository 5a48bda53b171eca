/*
 * Checks how character joints hold dynamic bodies to a kinematic holder, to each other and to
 * fixed points in the world. Three tests hang a five-part rope with BuildRope and watch it trail,
 * settle, lose a part or wake; the other two join single bodies. Joints are set up first and
 * connect during a later step, so each test steps before it asks whether they are connected. The
 * holder is moved through its transform, and the bodies' transforms are then measured after more
 * steps.
 */
#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/SphereCollider.h"

namespace {

// BuildRope must run before anything reads the holder, the segments or the joints; until then the
// holder is null and the lists are empty.
class PhysicsJointTest : public PhysicsFixture {
protected:
    static constexpr int segmentCount = 5;
    static constexpr float segmentLength = 0.1f;

    // A rope of five jointed capsules hung from a kinematic holder at (0, 1, 0), each joined at its top.
    void BuildRope() {
        GameObject& holderObject = Create("holder", {0, 1, 0});
        holder = &holderObject.AddComponent<Rigidbody>();
        holder->isKinematic = true;
        Rigidbody* above = holder;
        for (int i = 0; i < segmentCount; ++i) {
            // Segment centres lie at y = 0.95, 0.85, 0.75, 0.65 and 0.55, so each top meets the
            // bottom of the part above and the rope starts without stretch.
            GameObject& segment = Create("segment" + std::to_string(i),
                                         {0, 1 - segmentLength * (static_cast<float>(i) + 0.5f), 0});
            Rigidbody& body = segment.AddComponent<Rigidbody>();
            body.mass = 0.05f;
            body.drag = 1;
            body.angularDrag = 1;
            auto& capsule = segment.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.01f);
            capsule.SetHeight(segmentLength);
            auto& joint = segment.AddComponent<CharacterJoint>();
            joint.connectedBody = above;
            // The anchor is local to the segment: half a length up from its centre, at its top
            // end.
            joint.anchor = {0, segmentLength * 0.5f, 0};
            joint.swingLimitSpring = {50, 0.5f};
            joints.push_back(&joint);
            segments.push_back(&body);
            // The next segment hangs from this one, so joint i links segment i to segment i - 1,
            // and joint 0 links to the holder.
            above = &body;
        }
    }

    // Walks down from the holder and returns the largest gap between a segment's top and the
    // bottom of the one above. It goes through every segment, so it is of use only while the whole
    // rope exists.
    float WorstStretch() const {
        float worst = 0;
        Vector3 top = holder->transform().position();
        for (Rigidbody* segment : segments) {
            const Vector3 jointPoint = segment->transform().TransformPoint({0, segmentLength * 0.5f, 0});
            worst = std::max(worst, Vector3::Distance(jointPoint, top));
            top = segment->transform().TransformPoint({0, -segmentLength * 0.5f, 0});
        }
        return worst;
    }

    Rigidbody* holder = nullptr;
    std::vector<Rigidbody*> segments;
    std::vector<CharacterJoint*> joints;
};

TEST_F(PhysicsJointTest, RopeHungFromAMovingKinematicBodyStaysConnectedAndSettles) {
    BuildRope();
    StepFixed(1);
    for (CharacterJoint* joint : joints) EXPECT_TRUE(joint->connected());
    float worst = 0;
    for (int step = 0; step < 50; ++step) {
        // 50 moves of 0.006 carry the holder 0.3 sideways in all, with the stretch measured after
        // each one.
        holder->transform().SetPosition(holder->transform().position() + Vector3(0.006f, 0, 0));
        StepFixed(1);
        worst = std::max(worst, WorstStretch());
        // The end trails behind the holder while it speeds away.
        if (step == 10) {
            EXPECT_LT(segments.back()->transform().position().x, holder->transform().position().x - 0.01f);
        }
    }
    // Under way a gap of a tenth of a segment is allowed; once the rope has come to rest the limit
    // is 0.002.
    EXPECT_LT(worst, 0.01f);
    StepFixed(400);
    EXPECT_LT(WorstStretch(), 0.002f);
    const Vector3 top = holder->transform().position();
    const Vector3 end = segments.back()->transform().position();
    EXPECT_NEAR(end.x, top.x, 0.01f);
    // The last centre hangs 4.5 segment lengths, or 0.45, below the holder.
    EXPECT_NEAR(end.y, top.y - segmentLength * (segmentCount - 0.5f), 0.01f);
    for (Rigidbody* segment : segments) EXPECT_LT(segment->velocity().magnitude(), 0.02f);
}

TEST_F(PhysicsJointTest, JointWhoseConnectedBodyIsDestroyedHoldsToItsPlaceInTheWorld) {
    BuildRope();
    StepFixed(1);
    // Segment 2 is what joint 3 is connected to. Its pointer stays in the list, so only the other
    // segments may be used from here on.
    Destroy(segments[2]->gameObject());
    StepFixed(1);
    EXPECT_EQ(joints[3]->connectedBody, nullptr);
    // The step after the destruction only drops the old connection; by the end of the next 20 the
    // joint is connected again, now to the world.
    EXPECT_FALSE(joints[3]->connected());
    const Vector3 place = segments[3]->transform().position();
    StepFixed(20);
    EXPECT_TRUE(joints[3]->connected());
    EXPECT_TRUE(joints[1]->connected());
    EXPECT_LT(Vector3::Distance(segments[3]->transform().position(), place), 0.01f);
    // Moves the upper part alone: segment 1 must follow, while segment 3, held by the world, stays
    // at its place.
    holder->transform().SetPosition({0.5f, 1, 0});
    StepFixed(20);
    EXPECT_LT(Vector3::Distance(segments[3]->transform().position(), place), 0.01f);
    EXPECT_GT(segments[1]->transform().position().x, 0.2f);
}

TEST_F(PhysicsJointTest, RopeThatFellAsleepFollowsItsHolderWhenItMovesAgain) {
    BuildRope();
    StepFixed(400);
    ASSERT_TRUE(segments.back()->IsSleeping());
    // A jump as long as the whole rope, made while it sleeps. Nothing touches the segments
    // directly, so the moved holder has to wake them through the joints.
    holder->transform().SetPosition({0.5f, 1, 0});
    StepFixed(300);
    EXPECT_NEAR(segments.back()->transform().position().x, 0.5f, 0.01f);
    EXPECT_LT(WorstStretch(), 0.002f);
}

TEST_F(PhysicsJointTest, ConnectedAnchorHoldsTheJointWhereItSaysOrWhereTheBodiesWereAtConnection) {
    struct Case {
        const char* name;
        bool automatic;
        bool toHolder;
        bool destroyHolder;
        Vector3 connectedAnchor;
        Vector3 expected;  // where the body's centre, its anchor, ends up
    };
    // The holder is at (0, 1, 0) and the body at (0.3, 0.5, 0) when the joint connects.
    const Case cases[] = {
        {"automatic: the offset at connection", true, true, false, Vector3::zero, {0.3f, 0.5f, 0}},
        {"explicit, on the holder", false, true, false, {0, -0.2f, 0}, {0, 0.8f, 0}},
        {"explicit, in the world", false, false, false, {1, 2, 0}, {1, 2, 0}},
        {"explicit, holder destroyed", false, true, true, {0, -0.2f, 0}, {0, 0.8f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& holderObject = Create("holder", {0, 1, 0});
        Rigidbody& holderBody = holderObject.AddComponent<Rigidbody>();
        holderBody.isKinematic = true;
        GameObject& object = Create("body", {0.3f, 0.5f, 0});
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.drag = 1;
        object.AddComponent<SphereCollider>().SetRadius(0.05f);
        auto& joint = object.AddComponent<CharacterJoint>();
        // With no connected body, the connected anchor is taken as a world position.
        joint.connectedBody = c.toHolder ? &holderBody : nullptr;
        joint.autoConfigureConnectedAnchor = c.automatic;
        joint.connectedAnchor = c.connectedAnchor;
        // The first step comes after all joint fields are set, so the joint connects with both
        // bodies still where they were created.
        StepFixed(150);
        // The automatic anchor is written back in the holder's space: (0.3, 0.5, 0) - (0, 1, 0) =
        // (0.3, -0.5, 0). The zero given in the case is replaced.
        if (c.automatic) EXPECT_LT(Vector3::Distance(joint.connectedAnchor, {0.3f, -0.5f, 0}), 1e-5f);
        if (c.destroyHolder) {
            Destroy(holderObject);
            // The body must stay at (0, 0.8, 0), the spot its anchor had on the holder, with
            // nothing but the world left to hold it.
            StepFixed(150);
        }
        EXPECT_LT(Vector3::Distance(object.transform().position(), c.expected), 0.005f);
        Destroy(object);
        // In the last case the holder is already gone and must not be destroyed twice. The step
        // afterwards runs before the next case creates its own pair.
        if (!c.destroyHolder) Destroy(holderObject);
        StepFixed(1);
    }
}

TEST_F(PhysicsJointTest, FallingBodyWithoutAShapeIsHeldOnceAJointTakesIt) {
    GameObject& holderObject = Create("holder", {0, 1, 0});
    Rigidbody& holderBody = holderObject.AddComponent<Rigidbody>();
    holderBody.isKinematic = true;
    GameObject& piece = Create("piece", {0, 0.9f, 0});
    Rigidbody& body = piece.AddComponent<Rigidbody>();
    // The body has no collider and still falls, so it is simulated before any joint refers to it.
    StepFixed(5);
    EXPECT_LT(body.transform().position().y, 0.85f) << "nothing holds it yet";
    auto& joint = piece.AddComponent<CharacterJoint>();
    joint.connectedBody = &holderBody;
    StepFixed(1);
    // Taken after the step in which the joint takes hold. The joint keeps the offset of that
    // moment and does not pull the body back to where it began.
    const float caught = body.transform().position().y;
    StepFixed(50);
    EXPECT_TRUE(joint.connected());
    EXPECT_NEAR(body.transform().position().y, caught, 0.01f);
    holderObject.transform().SetPosition({0.3f, 1, 0});
    StepFixed(50);
    EXPECT_NEAR(body.transform().position().x, 0.3f, 0.01f) << "it follows its holder";
    // Let go, it falls again.
    Destroy(joint);
    // Only the joint was destroyed; the body remains and must be free to fall once more.
    StepFixed(20);
    EXPECT_LT(body.transform().position().y, caught - 0.2f);
}

}  // namespace
