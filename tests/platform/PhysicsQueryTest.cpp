/*
 * Checks raycasts, overlap tests and closest points against a small fixed scene whose distances
 * can be worked out by hand. SetUp places a box, a scaled sphere and a trigger box on separate
 * layers, so a mask can pick out each one. Most expected values follow from those positions; one
 * test instead compares two overlap functions with each other over many random queries. Queries
 * see the pose of the last step or sync, so moving a transform alone does not change their
 * results.
 */
#include <algorithm>
#include <random>

#include "PhysicsFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace {

class PhysicsQueryTest : public PhysicsFixture {
protected:
    // A unit box at z = 5 on layer 3; a sphere of radius 0.5 scaled by 2 at x = 3 on layer 4; a trigger
    // box at z = 2 on layer 5.
    void SetUp() override {
        GameObject& boxObject = Create("box", {0, 0, 5});
        boxObject.layer = 3;
        box = &boxObject.AddComponent<BoxCollider>();
        GameObject& sphereObject = Create("sphere", {3, 0, 0});
        // Only the largest scale, 2, counts for a sphere: 0.5 * 2 gives radius 1 in every
        // direction, so it does not become an ellipsoid.
        sphereObject.transform().SetLocalScale({2, 1, 0.5f});
        sphereObject.layer = 4;
        sphere = &sphereObject.AddComponent<SphereCollider>();
        GameObject& triggerObject = Create("trigger", {0, 0, 2});
        triggerObject.layer = 5;
        trigger = &triggerObject.AddComponent<BoxCollider>();
        trigger->SetIsTrigger(true);
    }

    Collider* box = nullptr;
    Collider* sphere = nullptr;
    Collider* trigger = nullptr;
};

TEST_F(PhysicsQueryTest, RaycastReportsPointNormalAndDistanceOfTheNearestHit) {
    RaycastHit hit;
    // The direction has length 10, yet the distance comes back in world units: the trigger's near
    // face is at 2 - 0.5 = 1.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 10}, hit));
    EXPECT_EQ(hit.collider, trigger);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);

    // With triggers ignored the ray passes through the nearer box and stops at the solid one, at 5
    // - 0.5 = 4.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit, Mathf::Infinity, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.point, Vector3(0, 0, 4.5f));
    EXPECT_EQ(hit.normal, Vector3::back);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    ASSERT_TRUE(Physics::Raycast({0, 0.1f, 0}, Vector3::right, hit));
    EXPECT_EQ(hit.collider, sphere);
    // At height 0.1 on a sphere of radius 1 the surface lies sqrt(1 - 0.01) before the centre, so
    // x is about 2.005. The normal's y is 0.1 / 1.
    EXPECT_NEAR(hit.point.x, 3 - std::sqrt(1 - 0.01f), 1e-4f);
    EXPECT_NEAR(hit.distance, hit.point.x, 1e-4f);
    EXPECT_NEAR(hit.normal.magnitude(), 1, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 0.1f, 1e-4f);
}

TEST_F(PhysicsQueryTest, RaycastHonoursMaskDistanceTriggersAndStartsInside) {
    RaycastHit hit;
    // The mask leaves out the trigger's layer, so only the box counts; its face at 4.5 lies
    // between the two distances tried, 4.4 and 4.6.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit, 4.4f, ~(1 << 5)));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit, 4.6f, ~(1 << 5)));
    // Layer 4 holds only the sphere at x = 3, which a ray along z misses.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward, Mathf::Infinity, 1 << 4));
    EXPECT_FALSE(Physics::Raycast({3, 0, 0}, Vector3::right, hit));  // starts inside the sphere
    Physics::queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, box);
    // An explicit Collide overrides the global switch, which is still off here.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit, 10, Physics::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, trigger);
}

TEST_F(PhysicsQueryTest, RaycastAllListsEveryHitNearestFirst) {
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, -1}, Vector3::forward);
    // Each box is listed once, by its near face; the far faces the ray leaves through add no hits.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, trigger);
    EXPECT_EQ(hits[1].collider, box);
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-4f);
}

TEST_F(PhysicsQueryTest, QueriesSeeAMovedColliderAfterTheNextStepOrASync) {
    box->transform().SetPosition({0, 0, 8});
    RaycastHit hit;
    // The box has moved to z = 8, but no step has run, so the ray still finds the old face at 4.5.
    // After the sync it finds 8 - 0.5 = 7.5.
    Physics::Raycast({0, 0, 0}, Vector3::forward, hit, 100, 1 << 3);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    Physics::SyncTransforms();
    Physics::Raycast({0, 0, 0}, Vector3::forward, hit, 100, 1 << 3);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
    EXPECT_EQ(box->bounds().center, Vector3(0, 0, 8));
    EXPECT_NEAR(box->bounds().size().x, 1, 1e-3f);
}

TEST_F(PhysicsQueryTest, OverlapSphereFindsTouchedCollidersByMask) {
    auto sorted = [](std::vector<Collider*> found) {
        std::sort(found.begin(), found.end());
        return found;
    };
    std::vector<Collider*> all{box, trigger};
    // The sphere spans z from 2.49 to 4.51 and so reaches 0.01 into both the trigger, which ends
    // at 2.5, and the box, which begins at 4.5. With radius 0.9 it fits in the gap between them.
    EXPECT_EQ(sorted(Physics::OverlapSphere({0, 0, 3.5f}, 1.01f)), sorted(all));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 3.5f}, 1.01f, 1 << 3), std::vector<Collider*>{box});
    EXPECT_EQ(
        Physics::OverlapSphere({0, 0, 3.5f}, 1.01f, Physics::AllLayers, QueryTriggerInteraction::Ignore),
        std::vector<Collider*>{box});
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 3.5f}, 0.9f).empty());
    EXPECT_EQ(Physics::OverlapSphere({3, 0.5f, 0}, 0.1f), std::vector<Collider*>{sphere});
}

TEST_F(PhysicsQueryTest, OverlapsSphereSaysOfEachColliderWhatOverlapSphereFinds) {
    // Besides the fixture's: a kinematic body's capsule and a disabled sphere.
    GameObject& carried = Create("carried", {1, 1, 1});
    carried.AddComponent<Rigidbody>().isKinematic = true;
    auto& capsule = carried.AddComponent<CapsuleCollider>();
    capsule.SetHeight(2);
    capsule.SetRadius(0.3f);
    auto& off = Create("off", {1, 0, 2}).AddComponent<SphereCollider>();
    // The disabled sphere stays in the comparison, so both functions must also agree about a
    // collider that is switched off.
    off.SetEnabled(false);
    StepFixed();
    std::vector<Collider*> colliders{box, sphere, trigger, &capsule, &off};
    // A fixed seed repeats the same queries on each run, so the query number in a failure message
    // can be looked up again.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-1, 4);
    std::uniform_real_distribution<float> along(-1, 6);
    std::uniform_real_distribution<float> size(0.2f, 3);
    const int masks[] = {Physics::AllLayers, 1 << 3, 1 << 4, (1 << 5) | 1};
    int found = 0;
    for (int i = 0; i < 400; ++i) {
        const Vector3 centre{across(random), across(random) - 1.5f, along(random)};
        const float reach = size(random);
        // The mask changes with a period of 4 and the trigger mode with a period of 3, so every
        // pairing of the two comes up within 12 queries.
        const int mask = masks[i % 4];
        const auto triggers =
            i % 3 == 0 ? QueryTriggerInteraction::Ignore : QueryTriggerInteraction::UseGlobal;
        const std::vector<Collider*> all = Physics::OverlapSphere(centre, reach, mask, triggers);
        for (Collider* collider : colliders) {
            const bool listed = std::find(all.begin(), all.end(), collider) != all.end();
            found += listed;
            EXPECT_EQ(Physics::OverlapsSphere(*collider, centre, reach, mask, triggers), listed)
                << collider->name() << " at query " << i;
        }
    }
    // If nearly all queries missed, the two functions would agree on "no" and the comparison would
    // say little.
    EXPECT_GT(found, 100) << "the queries must reach the colliders often enough to compare";
}

TEST_F(PhysicsQueryTest, ClosestPointFollowsEachShape) {
    // Each axis is clamped to the box on its own: 2 and 3 both become 0.5, and z = 5 is already
    // inside. A point within the box comes back unchanged.
    EXPECT_EQ(box->ClosestPoint({2, 3, 5}), Vector3(0.5f, 0.5f, 5));
    EXPECT_EQ(box->ClosestPoint({0.1f, 0, 5}), Vector3(0.1f, 0, 5));
    EXPECT_EQ(sphere->ClosestPoint({10, 0, 0}), Vector3(4, 0, 0));
    GameObject& capsuleObject = Create("capsule", {0, 10, 0});
    auto& capsule = capsuleObject.AddComponent<CapsuleCollider>();
    // The capsule's middle is now at y = 11 and its top at 12. No step or sync follows, so the new
    // centre must count at once.
    capsule.SetCenter({0, 1, 0});
    // From the cap's centre the point is (2, 1.5) away, a length of 2.5. Scaled to the radius 0.5
    // that is (0.4, 0.3), which gives y = 11.5 + 0.3 = 11.8.
    EXPECT_EQ(capsule.ClosestPoint({2, 13, 0}),
              Vector3(0.4f, 11.8f, 0));  // on the top cap, centred at y = 11.5
    EXPECT_EQ(capsule.ClosestPoint({0, 20, 0}), Vector3(0, 12, 0));
}

}  // namespace
