/*
 * Checks what a body at rest still owes the world around it: a kinematic body that nothing moves
 * goes to sleep, yet trigger calls, raycasts, bounds and a switch to dynamic must come out as if
 * it were awake. The tests build a small scene, step it until the body sleeps, change something,
 * step again and compare. Trigger calls reach one shared list through a journal on the target, so
 * the table tests clear that list after settling and again after their own teardown.
 */
#include <algorithm>
#include <functional>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapedBroadphase.h"
#include "platform/physics/SphereCollider.h"

namespace {

// Bodies that nothing moves rest between steps; these pin what must still happen around them.
class PhysicsRestTest : public PhysicsFixture {
protected:
    // Adds no collider: callers add their own shape, since its size and trigger flag differ from
    // test to test.
    Rigidbody& Kinematic(const std::string& name, const Vector3& position) {
        Rigidbody& body = Create(name, position).AddComponent<Rigidbody>();
        body.isKinematic = true;
        return body;
    }

    // A static sphere of radius 0.05 that writes its trigger calls, without their step numbers.
    GameObject& Target(const Vector3& position) {
        GameObject& target = Create("target", position);
        target.AddComponent<SphereCollider>().SetRadius(0.05f);
        target.AddComponent<TriggerJournal>(lines);
        return target;
    }

    // Cutting through the first space turns "13 target.Stay tool" into "target.Stay tool", so the
    // expected text does not depend on how many steps came before.
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        for (const std::string& line : lines) calls.push_back(line.substr(line.find(' ') + 1));
        return calls;
    }

    std::vector<std::string> lines;
};

// The tool slides in and stops at the origin, where its radius of 0.1 and the target's 0.05 make
// contact below a distance of 0.15. Each act then leaves the pair alone, or makes or breaks that
// contact, and the very next step must report exactly one call. The first case shows that sleep
// must not stop the Stay calls.
TEST_F(PhysicsRestTest, RestingKinematicTriggerStillHearsOfEverythingThatChangesAroundIt) {
    struct Case {
        const char* name;
        Vector3 targetAt;
        bool targetEnabled;
        std::function<void(Transform& tool, GameObject& target)> act;
        const char* expected;
    };
    const Case cases[] = {
        {"nothing moves", Vector3::zero, true, [](Transform&, GameObject&) {}, "target.Stay tool"},
        {"the tool moves off", Vector3::zero, true,
         [](Transform& tool, GameObject&) {
             tool.SetPosition({1, 0, 0});
         },
         "target.Exit tool"},
        {"the target moves off", Vector3::zero, true,
         [](Transform&, GameObject& target) {
             target.transform().SetPosition({1, 0, 0});
         },
         "target.Exit tool"},
        {"the target moves onto the tool",
         {1, 0, 0},
         true,
         [](Transform&, GameObject& target) { target.transform().SetPosition(Vector3::zero); },
         "target.Enter tool"},
        {"the target comes into the world on the tool", Vector3::zero, false,
         [](Transform&, GameObject& target) { target.GetComponent<Collider>()->SetEnabled(true); },
         "target.Enter tool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody& tool = Kinematic("tool", {-1, 0, 0});
        auto& sphere = tool.gameObject().AddComponent<SphereCollider>();
        sphere.SetRadius(0.1f);
        sphere.SetIsTrigger(true);
        GameObject& target = Target(c.targetAt);
        target.GetComponent<Collider>()->SetEnabled(c.targetEnabled);
        // Ten moves of 0.1 take the tool from -1 to 0, so it has been in motion before it has to
        // fall asleep.
        for (int step = 1; step <= 10; ++step) {
            tool.transform().SetPosition({-1 + 0.1f * static_cast<float>(step), 0, 0});
            StepFixed(1);
        }
        // Set to where it already is, as game code does every frame.
        tool.transform().SetPosition(Vector3::zero);
        // The repeated position above must not count as a move, or the body would not be asleep
        // after these steps.
        StepFixed(3);
        EXPECT_TRUE(tool.IsSleeping());
        lines.clear();
        c.act(tool.transform(), target);
        StepFixed(1);
        EXPECT_EQ(Calls(), std::vector<std::string>{c.expected});
        Destroy(tool.gameObject());
        Destroy(target);
        // Lets the destroyed pair leave before the next case creates objects with the same names;
        // calls caused by that are cleared below.
        StepFixed(1);
        lines.clear();
    }
}

// Follows one piece through three states: shapeless and carried, shaped and carried, shapeless and
// dynamic. The proxy counts tell where the broadphase keeps it, and the position checks show that
// staying out of the tree does not leave it behind its carrier.
TEST_F(PhysicsRestTest, ABodyWithoutAShapeStaysOutOfTheTreeAndRestsWhereverItsCarrierTakesIt) {
    // Two pieces on a carrier that moves every step, as fragments on a swaying jaw; one lost its collider.
    GameObject& carrier = Create("carrier");
    carrier.AddComponent<StepMover>(Vector3{0.01f, 0, 0});
    auto piece = [&](const char* name) -> Rigidbody& {
        GameObject& object = scene.CreateGameObject(name, &carrier.transform());
        auto& shape = object.AddComponent<SphereCollider>();
        shape.SetRadius(0.05f);
        shape.SetIsTrigger(true);
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.isKinematic = true;
        return body;
    };
    Rigidbody& held = piece("held");
    Rigidbody& parked = piece("parked");
    Collider& parkedShape = *parked.GetComponent<Collider>();
    parkedShape.SetEnabled(false);
    StepFixed(5);
    // The cast is unchecked and relies on the world being built with a ShapedBroadphase. Being a
    // reference, it gives the current counts after later steps too.
    const auto& broadphase =
        static_cast<const ShapedBroadphase&>(*PhysicsWorld::Get().dynamics().getBroadphase());
    EXPECT_EQ(broadphase.treeProxies(), 1);
    EXPECT_EQ(broadphase.outsideProxies(), 1);
    // held has a shape that the carrier moves each step, so it stays awake; parked travels just as
    // far but has no shape to touch anything with, so it can sleep.
    EXPECT_FALSE(held.IsSleeping());
    EXPECT_TRUE(parked.IsSleeping());
    EXPECT_NEAR(parked.position().x, parked.transform().position().x, 1e-6f) << "carried along all the same";
    EXPECT_NEAR(parked.position().x, 0.05f, 1e-4f);

    // With its shape back it enters the tree where it is now, and touches what is there: beside the target,
    // one entry for both pieces, which their carrier holds as one compound.
    Target({0.2f, 0, 0});
    parkedShape.SetEnabled(true);
    // Both radii are 0.05, so contact with the target at 0.2 starts once a piece is past x = 0.1.
    // Fifteen steps of 0.01 in all bring the pieces to 0.15, well inside.
    StepFixed(10);
    EXPECT_EQ(broadphase.treeProxies(), 2);
    EXPECT_EQ(broadphase.outsideProxies(), 0);
    const std::vector<std::string> calls = Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "target.Enter parked"), calls.end());

    // Dropped without it, it falls outside the tree, and outside the broadphase altogether.
    parkedShape.SetEnabled(false);
    parked.isKinematic = false;
    const float before = parked.transform().position().y;
    // Ten steps are 0.2 seconds, a fall of about 0.2, twice what the check below asks for.
    StepFixed(10);
    EXPECT_LT(parked.transform().position().y, before - 0.1f);
    EXPECT_EQ(broadphase.treeProxies(), 2);
    EXPECT_EQ(broadphase.outsideProxies(), 0);
}

TEST_F(PhysicsRestTest, ACarriedBodyWithoutAShapeFallsFromWhereItsCarrierTookIt) {
    GameObject& carrier = Create("carrier");
    auto& mover = carrier.AddComponent<StepMover>(Vector3{0.01f, 0, 0});
    Rigidbody& piece = scene.CreateGameObject("piece", &carrier.transform()).AddComponent<Rigidbody>();
    piece.isKinematic = true;
    piece.useGravity = true;
    StepFixed(20);
    mover.SetEnabled(false);
    EXPECT_TRUE(piece.IsSleeping());
    EXPECT_NEAR(piece.position().x, 0.2f, 1e-4f);
    piece.isKinematic = false;
    StepFixed(5);
    // The last carried step was 0.01 in 0.02 seconds, a speed of 0.5. Had the piece kept it, these
    // five steps would have added 0.05 to x.
    EXPECT_NEAR(piece.transform().position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(piece.position().x, 0.2f, 1e-4f);
    EXPECT_LT(piece.transform().position().y, -0.01f);
}

// Two sleepers are changed before the same step: one becomes dynamic and must wake without an
// explicit call, the other is placed elsewhere and must be found there by queries.
TEST_F(PhysicsRestTest, RestingKinematicBodyFallsWhenMadeDynamicAndIsFoundWhereItIsMoved) {
    Rigidbody& faller = Kinematic("faller", {0, 1, 0});
    faller.gameObject().AddComponent<SphereCollider>();
    Rigidbody& moved = Kinematic("moved", {2, 0, 0});
    moved.gameObject().AddComponent<SphereCollider>().SetRadius(0.05f);
    StepFixed(5);
    ASSERT_TRUE(faller.IsSleeping());
    ASSERT_TRUE(moved.IsSleeping());

    faller.isKinematic = false;
    moved.transform().SetPosition({5, 0, 0});
    StepFixed(25);
    EXPECT_LT(faller.transform().position().y, 0.0f);  // 1.2 down in half a second
    EXPECT_LT(faller.velocity().y, -4.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 1, 0}, Vector3::down, hit));
    EXPECT_EQ(hit.collider, moved.GetComponent<Collider>());
    // The old place must be empty: a hit here would mean that the sleeper's earlier bounds were
    // still in use.
    EXPECT_FALSE(Physics::Raycast({2, 1, 0}, Vector3::down, hit));
    // Setting a position is a placement, so the jump of 3 must not remain as speed.
    EXPECT_EQ(moved.velocity(), Vector3::zero);
}

// The resize is the one change made while the tool sleeps, so the new call must come from it. In
// the first case the target spans 0.25 to 0.35 in y; the capsule reaches 0.1, then 0.3, and so
// enters. In the shrinking case the reach drops from 0.3 to 0.1 and the contact ends.
TEST_F(PhysicsRestTest, ResizedColliderOfARestingBodyTouchesWhatItsNewSizeReaches) {
    struct Case {
        const char* name;
        bool capsule;
        float radius;
        float height;
        Vector3 targetAt;
        float newRadius;
        float newHeight;
        // For a capsule, x is half the height but no less than the radius: 0.3 for radius 0.3 and
        // height 0.4, and 0.4 for radius 0.1 and height 0.8.
        Vector3 boundsMax;  // after the resize
        const char* expected;
    };
    // Capsules lie along x. The target's radius is 0.05.
    const Case cases[] = {
        {"capsule radius grows",
         true,
         0.1f,
         0.4f,
         {0, 0.3f, 0},
         0.3f,
         0.4f,
         {0.3f, 0.3f, 0.3f},
         "target.Enter tool"},
        {"capsule height grows",
         true,
         0.1f,
         0.4f,
         {0.35f, 0, 0},
         0.1f,
         0.8f,
         {0.4f, 0.1f, 0.1f},
         "target.Enter tool"},
        {"capsule radius shrinks",
         true,
         0.3f,
         0.6f,
         {0, 0.3f, 0},
         0.1f,
         0.6f,
         {0.3f, 0.1f, 0.1f},
         "target.Exit tool"},
        {"sphere radius grows",
         false,
         0.1f,
         0,
         {0.3f, 0, 0},
         0.3f,
         0,
         {0.3f, 0.3f, 0.3f},
         "target.Enter tool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody& tool = Kinematic("tool", Vector3::zero);
        // One of the two typed pointers below gets set and gives access to the size setters, while
        // this one serves what both shapes share.
        Collider* collider = nullptr;
        CapsuleCollider* capsule = nullptr;
        SphereCollider* sphere = nullptr;
        if (c.capsule) {
            capsule = &tool.gameObject().AddComponent<CapsuleCollider>();
            capsule->SetDirection(0);
            capsule->SetRadius(c.radius);
            capsule->SetHeight(c.height);
            collider = capsule;
        } else {
            sphere = &tool.gameObject().AddComponent<SphereCollider>();
            sphere->SetRadius(c.radius);
            collider = sphere;
        }
        collider->SetIsTrigger(true);
        GameObject& target = Target(c.targetAt);
        StepFixed(5);
        ASSERT_TRUE(tool.IsSleeping());
        lines.clear();
        if (capsule != nullptr) {
            capsule->SetRadius(c.newRadius);
            capsule->SetHeight(c.newHeight);
        } else {
            sphere->SetRadius(c.newRadius);
        }
        // Read before the next step, so the bounds must follow the setters at once.
        EXPECT_LT(Vector3::Distance(collider->bounds().max(), c.boundsMax), 1e-4f);
        StepFixed(1);
        EXPECT_EQ(Calls(), std::vector<std::string>{c.expected});
        Destroy(tool.gameObject());
        Destroy(target);
        StepFixed(1);
        lines.clear();
    }
}

}  // namespace
