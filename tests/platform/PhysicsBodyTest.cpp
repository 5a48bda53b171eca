/*
 * Checks how rigid bodies move and how they stay in step with their transforms: gravity, forces,
 * drag, kinematic motion, sleep, and colliders joining or leaving a body. Each test builds objects
 * through the fixture, advances a number of fixed steps of 0.02 s, and compares the pose and
 * velocity with simple formulas. Many tests turn gravity off so that just the effect under test
 * moves the body. The last tests cover bodies whose objects are hidden and shown again, and bodies
 * without a collider.
 */
#include "PhysicsFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace {

class PhysicsBodyTest : public PhysicsFixture {
protected:
    // Makes a body with a small sphere of radius 0.1. Tests that need several bodies place them
    // far enough apart not to touch, unless contact is the point.
    Rigidbody& Body(const std::string& name, const Vector3& position, bool gravity = true) {
        GameObject& object = Create(name, position);
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.useGravity = gravity;
        object.AddComponent<SphereCollider>().SetRadius(0.1f);
        return body;
    }
};

TEST_F(PhysicsBodyTest, DynamicBodyFallsUnderGravityAndDrivesItsTransform) {
    Rigidbody& body = Body("ball", {0, 10, 0});
    StepFixed(50);
    const float expected = 10 - 0.5f * 9.81f * 1.0f;
    // The tolerance allows for stepping: updating velocity before position falls 9.81 * 0.0004 *
    // 1275, about 5.00, in 50 steps, against 4.905 from the formula.
    EXPECT_NEAR(body.transform().position().y, expected, 0.15f);
    EXPECT_NEAR(body.velocity().y, -9.81f, 0.05f);
    EXPECT_EQ(body.position(), body.transform().position());
    // A move made by physics does not raise the flag, so it cannot be mistaken for a move made by
    // other code.
    EXPECT_FALSE(body.transform().hasChanged);
}

TEST_F(PhysicsBodyTest, GravityCanBeTurnedOffPerBodyAndChangedForAll) {
    Rigidbody& floating = Body("floating", {0, 0, 0}, false);
    Rigidbody& falling = Body("falling", {5, 0, 0});
    // Shared by all bodies, and it replaces the downward pull: after 25 steps, or 0.5 s, the
    // falling body has 2 * 0.5 = 1 along z and nothing along y.
    Physics::gravity = {0, 0, 2};
    StepFixed(25);
    EXPECT_EQ(floating.transform().position(), Vector3::zero);
    EXPECT_NEAR(falling.velocity().z, 1.0f, 0.01f);
    EXPECT_NEAR(falling.velocity().y, 0, 1e-4f);
}

TEST_F(PhysicsBodyTest, ForceModesChangeVelocityAsUnityDoes) {
    Rigidbody& body = Body("ball", {0, 0, 0}, false);
    body.mass = 2;
    StepFixed(1);
    body.AddForce({3, 0, 0}, ForceMode::VelocityChange);
    // VelocityChange ignores the mass of 2, while the impulse of 4 below is divided by it and adds
    // 2. Both show in the velocity at once, without a step.
    EXPECT_EQ(body.velocity(), Vector3(3, 0, 0));
    body.AddForce({0, 4, 0}, ForceMode::Impulse);
    EXPECT_EQ(body.velocity(), Vector3(3, 2, 0));
    body.AddForce({0, 0, 100}, ForceMode::Force);        // acts over the next step: 100 / 2 × 0.02
    body.AddForce({0, 0, 50}, ForceMode::Acceleration);  // 50 × 0.02
    StepFixed(1);
    EXPECT_NEAR(body.velocity().z, 2.0f, 1e-4f);
    StepFixed(1);
    EXPECT_NEAR(body.velocity().z, 2.0f, 1e-4f);  // forces last one step
    EXPECT_NEAR(body.transform().position().x, 3 * 0.04f, 1e-4f);
}

TEST_F(PhysicsBodyTest, DragSlowsABodyByItsShareEachSecond) {
    Rigidbody& free = Body("free", {0, 0, 0}, false);
    Rigidbody& dragged = Body("dragged", {0, 5, 0}, false);
    dragged.drag = 2;
    StepFixed(1);
    free.SetVelocity({10, 0, 0});
    dragged.SetVelocity({10, 0, 0});
    StepFixed(25);
    EXPECT_NEAR(free.velocity().x, 10, 1e-4f);
    // Each step keeps 1 - 2 * 0.02 = 0.96 of the speed, which leaves about 3.60 after 25 steps.
    // Smooth exponential decay would leave about 3.68, outside the tolerance.
    EXPECT_NEAR(dragged.velocity().x, 10 * std::pow(1 - 2 * 0.02f, 25), 0.01f);
}

TEST_F(PhysicsBodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    GameObject& pusher = Create("pusher", {-1, 0, 0});
    Rigidbody& kinematic = pusher.AddComponent<Rigidbody>();
    kinematic.isKinematic = true;
    pusher.AddComponent<BoxCollider>().SetSize({0.2f, 1, 1});
    Rigidbody& ball = Body("ball", {0, 0, 0}, false);
    StepFixed(1);
    for (int i = 0; i < 20; ++i) {
        // Moving the transform by 0.05 a step amounts to 2.5 units per second, and 20 steps take
        // the box from -1 to 0.
        pusher.transform().SetPosition(pusher.transform().position() + Vector3(0.05f, 0, 0));
        StepFixed(1);
    }
    EXPECT_EQ(kinematic.position(), Vector3(0, 0, 0));
    EXPECT_EQ(pusher.transform().position(), Vector3(0, 0, 0));
    // The box's front face ends at x = 0.1 and the ball's radius is 0.1, so a pushed ball has its
    // center near 0.2 or beyond.
    EXPECT_GT(ball.transform().position().x, 0.15f);
    EXPECT_GT(ball.velocity().x, 1.0f);
}

TEST_F(PhysicsBodyTest, MovePositionTakesAKinematicBodyThereDuringTheNextStep) {
    GameObject& object = Create("tool");
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.isKinematic = true;
    StepFixed(1);
    body.MovePosition({1, 2, 3});
    // The request waits for the next step; until then the transform stays put.
    EXPECT_EQ(object.transform().position(), Vector3::zero);
    StepFixed(1);
    EXPECT_EQ(object.transform().position(), Vector3(1, 2, 3));
    // The velocity reflects the move: 1 unit in 0.02 s is 50.
    EXPECT_NEAR(body.velocity().x, 1 / 0.02f, 0.01f);
}

TEST_F(PhysicsBodyTest, SmallBodyRestsOnABoxAtItsRadius) {
    GameObject& floor = Create("floor", {0, -0.05f, 0});
    // Half the height of 0.1 above the center at -0.05 puts the top of the floor at y = 0, so the
    // resting height equals the radius.
    floor.AddComponent<BoxCollider>().SetSize({1, 0.1f, 1});
    GameObject& fragment = Create("fragment", {0, 0.05f, 0});
    Rigidbody& body = fragment.AddComponent<Rigidbody>();
    fragment.AddComponent<SphereCollider>().SetRadius(0.012f);
    // Three seconds, to let the fragment land and settle before its speed is checked.
    StepFixed(150);
    EXPECT_NEAR(fragment.transform().position().y, 0.012f, 0.001f);
    EXPECT_LT(body.velocity().magnitude(), 0.01f);
}

TEST_F(PhysicsBodyTest, SleepStopsABodyUntilWokenOrPushed) {
    Rigidbody& body = Body("ball", {0, 0, 0}, false);
    StepFixed(1);
    body.SetVelocity({1, 0, 0});
    // Sleep comes after the velocity is set, so the velocity must not carry the body anywhere in
    // the next five steps.
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    StepFixed(5);
    EXPECT_EQ(body.transform().position(), Vector3::zero);
    body.WakeUp();
    // Set again after waking, so the test does not depend on whether the earlier velocity outlasts
    // the sleep.
    body.SetVelocity({1, 0, 0});
    StepFixed(5);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_NEAR(body.transform().position().x, 0.1f, 1e-4f);
}

TEST_F(PhysicsBodyTest, ColliderAddedBeforeItsRigidbodyBecomesTheBodysShape) {
    GameObject& object = Create("ball", {0, 1, 0});
    auto& sphere = object.AddComponent<SphereCollider>();
    // Without a body the collider stands alone; adding the Rigidbody below attaches it at once,
    // before any step.
    EXPECT_EQ(sphere.attachedRigidbody(), nullptr);
    Rigidbody& body = object.AddComponent<Rigidbody>();
    EXPECT_EQ(sphere.attachedRigidbody(), &body);
    StepFixed(10);
    EXPECT_LT(object.transform().position().y, 0.95f);
    EXPECT_EQ(sphere.bounds().center, object.transform().position());
    // Destruction is deferred, so a step has to pass before the collider is expected to be
    // detached.
    Destroy(body);
    StepFixed(1);
    EXPECT_EQ(sphere.attachedRigidbody(), nullptr);
    const Vector3 stopped = object.transform().position();
    StepFixed(5);
    EXPECT_EQ(object.transform().position(), stopped);
    // The collider outlives its body and stays in the world.
    EXPECT_EQ(Physics::colliderCount(), 1);
}

// Shows its object again from inside the pass that hides it, as game code reacting to OnDisable can.
class ShowsAgainWhenHidden : public Component {
public:
    void OnDisable() override {
        // The check on the object's own flag limits this to the object itself being hidden; it
        // does nothing when an ancestor is hidden or just this component is disabled.
        // SetActive(true) then runs while SetActive(false) is still in progress.
        if (!gameObject().activeSelf()) gameObject().SetActive(true);
    }
};

TEST_F(PhysicsBodyTest, ABodysChildColliderIsInTheWorldWithItAfterItsObjectIsHiddenAndShown) {
    enum class Way { Object, Parent, ShownWhileHiding };
    // Three routes to the same end state: hiding the body's object, hiding its parent, and having
    // the object show itself again midway. The sphere sits on a child of the body, so it has to be
    // attached to the body anew each time.
    for (Way way : {Way::Object, Way::Parent, Way::ShownWhileHiding}) {
        SCOPED_TRACE(static_cast<int>(way));
        GameObject& holder = Create("holder");
        GameObject& object = Create("body", {0, 0, 0});
        object.transform().SetParent(&holder.transform(), true);
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.useGravity = false;
        if (way == Way::ShownWhileHiding) object.AddComponent<ShowsAgainWhenHidden>();
        GameObject& part = Create("part", {0, 0, 0});
        part.transform().SetParent(&object.transform(), true);
        part.AddComponent<SphereCollider>().SetRadius(0.5f);
        StepFixed(1);
        GameObject& hidden = way == Way::Parent ? holder : object;
        hidden.SetActive(false);
        // In the third case the object is already visible again when SetActive returns, so there
        // is no hidden state to probe.
        if (way != Way::ShownWhileHiding) {
            EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
            hidden.SetActive(true);
        }
        StepFixed(1);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
        EXPECT_EQ(hit.collider->gameObject().name, "part");
        // Being hit is not enough: a collider that came back without its body would still stop the
        // ray.
        EXPECT_EQ(hit.collider->attachedRigidbody(), &body);
        // Takes the body and the part along, so the next round's ray cannot hit a sphere left over
        // from this one.
        Destroy(holder);
        StepFixed(1);
    }
}

// A body without a shape (a fragment falling away) is stepped apart from the solver: where nothing is near,
// it must move, spin, slow and sleep just as a body with a shape does.
TEST_F(PhysicsBodyTest, BodyWithoutAShapeMovesAsOneWithAShapeWhereNothingIsNear) {
    struct Case {
        const char* name;
        bool gravity;
        float drag;
        Vector3 velocity;
        Vector3 spin;
        Vector3 force;
        int steps;
    };
    // The last case runs for 3 seconds with nothing acting on it, long enough for the sleep states
    // to be worth comparing.
    const Case cases[] = {
        {"thrown", true, 0, {1, 2, 0}, {0, 0, 0}, {0, 0, 0}, 60},
        {"spun and pushed", false, 0.5f, {0, 0, -1}, {3, 1, 0}, {0, 20, 0}, 60},
        {"left still", false, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 150},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own stretch of x, with its two bodies one unit apart, so none comes
        // near another.
        x += 2;
        Rigidbody& shaped = Body(std::string(c.name) + " shaped", {x, 0, 0}, c.gravity);
        GameObject& bare = Create(std::string(c.name) + " bare", {x + 1, 0, 0});
        Rigidbody& shapeless = bare.AddComponent<Rigidbody>();
        shapeless.useGravity = c.gravity;
        // Both bodies take this step before the settings below, so any gravity in it acts on the
        // two alike.
        StepFixed(1);
        for (Rigidbody* body : {&shaped, &shapeless}) {
            body->drag = c.drag;
            body->SetVelocity(c.velocity);
            // Given as a change of spin, so it does not depend on the inertia, which a body
            // without a shape cannot take from a collider.
            body->AddTorque(c.spin, ForceMode::VelocityChange);
            body->AddForce(c.force, ForceMode::Force);
        }
        StepFixed(c.steps);
        // Compared as distances from each body's own start, since the two begin one unit apart.
        const Vector3 moved = shaped.transform().position() - Vector3{x, 0, 0};
        const Vector3 bareMoved = shapeless.transform().position() - Vector3{x + 1, 0, 0};
        EXPECT_LT(Vector3::Distance(moved, bareMoved), 1e-4f);
        EXPECT_GT(Quaternion::Dot(shaped.transform().rotation(), shapeless.transform().rotation()), 0.99999f);
        EXPECT_LT(Vector3::Distance(shaped.velocity(), shapeless.velocity()), 1e-4f);
        EXPECT_EQ(shaped.IsSleeping(), shapeless.IsSleeping());
    }
}

}  // namespace
