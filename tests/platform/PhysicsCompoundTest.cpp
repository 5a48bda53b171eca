/*
 * Checks that kinematic spheres parented to one moving object share a single broadphase entry
 * while triggers, overlap queries and raycasts still treat each sphere as its own collider.
 * Helpers build the moving parent, the spheres and a static trigger; the trigger journals on them
 * append to one shared list that the tests filter by owner. Each test steps the world, then reads
 * the number of tree entries as proof of grouping before or after it compares journals and query
 * results. The list has to be cleared before the phase whose calls are to be counted.
 */
#include <algorithm>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapedBroadphase.h"
#include "platform/physics/SphereCollider.h"

namespace {

// Pieces held still on a moving carrier, as fragments on a swaying jaw: the world holds them as one
// compound, and each must still behave as the collider of its own.
class PhysicsCompoundTest : public PhysicsFixture {
protected:
    // The carrier gets neither a Rigidbody nor a collider, so it adds no tree entry of its own and
    // moves its children only through the transform hierarchy.
    GameObject& Carrier(const std::string& name, const Vector3& position, const Vector3& drift) {
        GameObject& carrier = Create(name, position);
        carrier.AddComponent<StepMover>(drift);
        return carrier;
    }

    // A kinematic piece of radius 0.1; on the carrier when there is one, else at the root, moving by itself.
    GameObject& Piece(const std::string& name, GameObject* carrier, const Vector3& position,
                      const Vector3& drift = Vector3::zero) {
        // With a carrier the position is local to it, without one it is a world position. A drift
        // passed along with a carrier is ignored, since the carrier supplies the motion.
        GameObject& piece = carrier != nullptr ? scene.CreateGameObject(name, &carrier->transform())
                                               : Create(name, position);
        if (carrier != nullptr) piece.transform().SetLocalPosition(position);
        if (carrier == nullptr && !(drift == Vector3::zero)) piece.AddComponent<StepMover>(drift);
        piece.AddComponent<Rigidbody>().isKinematic = true;
        piece.AddComponent<SphereCollider>().SetRadius(0.1f);
        piece.AddComponent<TriggerJournal>(lines);
        return piece;
    }

    // A static trigger sphere that writes its calls.
    GameObject& Zone(const std::string& name, const Vector3& position, float radius) {
        GameObject& zone = Create(name, position);
        auto& sphere = zone.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(true);
        zone.AddComponent<TriggerJournal>(lines);
        return zone;
    }

    // The cast is unchecked, so these tests hold only while the physics world is built with a
    // ShapedBroadphase.
    static const ShapedBroadphase& Broadphase() {
        return static_cast<const ShapedBroadphase&>(*PhysicsWorld::Get().dynamics().getBroadphase());
    }

    // Picks the calls received by the owner; lines where it is merely the other collider are left
    // out.
    std::vector<std::string> Lines(const std::string& owner) const { return JournalLinesOf(lines, owner); }

    // Shared by every journal in a test and held by them as a reference, so the order of lines is
    // the order of calls across all objects.
    std::vector<std::string> lines;
};

// Replaces every occurrence in the line, so it suits only letters found nowhere else in it.
// Turning b into a leaves Enter, Stay and Exit whole, while the reverse would spoil the a in Stay.
std::string Renamed(std::string line, char from, char to) {
    std::replace(line.begin(), line.end(), from, to);
    return line;
}

TEST_F(PhysicsCompoundTest, EachCarriedPieceEntersStaysAndExitsAMovingTriggerAsAPieceOnItsOwnDoes) {
    // The same pass twice, far apart: pieces a on a drifting carrier, pieces b each drifting alone.
    const Vector3 drift{0, 0.002f, 0};
    GameObject& carrier = Carrier("carrier", Vector3::zero, drift);
    // The spheres at 0.3 and 0.45 overlap each other, as 0.15 is less than two radii of 0.1, so
    // the tool touches two pieces of the compound at the same time.
    const float spacing[] = {0.0f, 0.3f, 0.45f};
    for (int i = 0; i < 3; ++i) {
        Piece("a" + std::to_string(i), &carrier, {spacing[i], 0, 0});
        Piece("b" + std::to_string(i), nullptr, {spacing[i], 10, 0}, drift);
    }
    for (const char* name : {"ta", "tb"}) {
        // The second letter of the name picks the row: ta passes the carried pieces at y = 0, tb
        // the lone ones at y = 10, too far apart to meet.
        GameObject& tool = Create(name, {-0.4f, name[1] == 'a' ? 0.0f : 10.0f, 0.03f});
        tool.AddComponent<Rigidbody>().isKinematic = true;
        auto& sphere = tool.AddComponent<SphereCollider>();
        sphere.SetRadius(0.05f);
        sphere.SetIsTrigger(true);
        // The y part equals the pieces' drift, so the tool stays level with them and only its x
        // changes relative to them.
        tool.AddComponent<StepMover>(Vector3{0.04f, 0.002f, 0});
        tool.AddComponent<TriggerJournal>(lines);
    }
    // At 0.04 a step the tool goes from x = -0.4 to about 1.2. It loses touch with the last piece
    // near 0.6, so every Exit is written before the journals are compared.
    StepFixed(40);
    // The three carried pieces are one entry of the tree.
    EXPECT_EQ(Broadphase().treeProxies(), 1 + 3 + 2);

    for (int i = 0; i < 3; ++i) {
        const std::string a = "a" + std::to_string(i);
        const std::string b = "b" + std::to_string(i);
        std::vector<std::string> alone;
        // "7 b0.Enter tb" becomes "7 a0.Enter ta". The step number stays in the line, so equality
        // also demands that both calls came in the same step.
        for (const std::string& line : Lines(b)) alone.push_back(Renamed(line, 'b', 'a'));
        EXPECT_EQ(Lines(a), alone) << a;
        // One Enter, at least one Stay and one Exit; without this, two empty journals would
        // compare equal and prove nothing.
        ASSERT_GE(alone.size(), 3u) << b;
        EXPECT_NE(alone.front().find(".Enter ta"), std::string::npos) << alone.front();
        EXPECT_NE(alone.back().find(".Exit ta"), std::string::npos) << alone.back();
    }
    std::vector<std::string> toolAlone;
    for (const std::string& line : Lines("tb")) toolAlone.push_back(Renamed(line, 'b', 'a'));
    EXPECT_EQ(Lines("ta"), toolAlone);
}

TEST_F(PhysicsCompoundTest, APieceThatTurnsDynamicLeavesAndFallsWhileItsNeighboursStayCarried) {
    GameObject& carrier = Carrier("carrier", Vector3::zero, {0.0005f, 0, 0});
    Piece("p0", &carrier, {-0.2f, 0, 0});
    GameObject& falling = Piece("p1", &carrier, {0, 0, 0});
    GameObject& last = Piece("p2", &carrier, {0.2f, 0, 0});
    Zone("zone", Vector3::zero, 0.5f);
    StepFixed(3);
    // One entry for the three pieces together and one for the zone.
    EXPECT_EQ(Broadphase().treeProxies(), 2);

    Rigidbody& body = *falling.GetComponent<Rigidbody>();
    body.isKinematic = false;
    // Drops the Enter and Stay lines of the first three steps, so that the counts below cover just
    // the 40 steps after the change.
    lines.clear();
    StepFixed(40);
    EXPECT_LT(falling.transform().position().y, -1.0f);
    EXPECT_LT(body.velocity().y, -1.0f);
    // The one that broke off leaves the zone; the last piece, which took its place in the compound, does not.
    const std::vector<std::string> fell = Lines("p1");
    ASSERT_FALSE(fell.empty());
    // The piece is out once its centre is more than 0.5 + 0.1 from the zone's, which the fall past
    // y = -1 ensures.
    EXPECT_NE(fell.back().find("p1.Exit zone"), std::string::npos) << fell.back();
    for (const char* owner : {"p0", "p2"}) {
        const std::vector<std::string> held = Lines(owner);
        // One Stay for each of the 40 steps. An Exit and a new Enter while the compound is rebuilt
        // would show up here as a wrong line. The carrier drifts only about 0.02 in all, so both
        // pieces remain well inside.
        EXPECT_EQ(held.size(), 40u) << owner;
        for (const std::string& line : held) EXPECT_NE(line.find(".Stay zone"), std::string::npos) << line;
    }
    EXPECT_NEAR(last.transform().position().x, carrier.transform().position().x + 0.2f, 1e-6f);
    Collider& lastShape = *last.GetComponent<Collider>();
    EXPECT_LT((lastShape.bounds().center - last.transform().position()).magnitude(), 1e-5f);
    // The centres are 0.12 apart and the radii add up to 0.15, so the spheres touch only if the
    // shape is really where the transform says.
    EXPECT_TRUE(Physics::OverlapsSphere(lastShape, last.transform().position() + Vector3{0, 0.12f, 0}, 0.05f));
    // Moved with no step since, the carrier's pieces are still where the last step placed them.
    const Vector3 placed = last.transform().position();
    carrier.transform().SetPosition(carrier.transform().position() + Vector3{0, 1, 0});
    // The transform has already jumped by 1, but the bounds keep the pose of the last step until
    // another step or a sync.
    EXPECT_LT((lastShape.bounds().center - placed).magnitude(), 1e-5f);
    EXPECT_FALSE(last.GetComponent<Rigidbody>()->IsSleeping()) << "moved with its carrier";
    // Its neighbours' compound, the fallen one's own body and the zone.
    EXPECT_EQ(Broadphase().treeProxies(), 3);
}

TEST_F(PhysicsCompoundTest, QueriesFindEachCarriedPieceWhereItsCarrierTookIt) {
    GameObject& carrier = Carrier("carrier", {1, 2, 3}, {0.01f, 0, -0.01f});
    // A turned carrier makes the local places differ from plain world offsets, so a compound that
    // ignored rotation would fail the queries below.
    carrier.transform().SetRotation(Quaternion::Euler(0, 90, 30));
    const Vector3 places[] = {{0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0.5f}};
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 3; ++i) pieces.push_back(&Piece("p" + std::to_string(i), &carrier, places[i]));
    StepFixed(5);
    ASSERT_EQ(Broadphase().treeProxies(), 1);

    for (GameObject* piece : pieces) {
        SCOPED_TRACE(piece->name);
        Collider& collider = *piece->GetComponent<Collider>();
        const Vector3 at = piece->transform().position();
        // The pieces are at least 0.5 apart and the reach is 0.05 + 0.1, so a probe at one centre
        // can find no other piece.
        EXPECT_EQ(Physics::OverlapSphere(at, 0.05f), std::vector<Collider*>{&collider});
        // Touch ends at 0.1 + 0.05 = 0.15 between centres: 0.12 is within it, 0.2 is not.
        EXPECT_TRUE(Physics::OverlapsSphere(collider, at + Vector3{0.12f, 0, 0}, 0.05f));
        EXPECT_FALSE(Physics::OverlapsSphere(collider, at + Vector3{0.2f, 0, 0}, 0.05f));
        EXPECT_LT((collider.bounds().center - at).magnitude(), 1e-5f);
        EXPECT_NEAR(collider.bounds().extents.x, 0.1f, 1e-5f);
        EXPECT_LT((collider.ClosestPoint(at + Vector3{0, 0, 1}) - (at + Vector3{0, 0, 0.1f})).magnitude(), 1e-5f);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(at + Vector3{0, 0, -5}, Vector3::forward, hit, 10));
        EXPECT_EQ(hit.collider, &collider);
        // The ray starts 5 behind the centre and meets the surface 0.1 before it, which gives 4.9.
        EXPECT_NEAR(hit.distance, 4.9f, 1e-4f);
    }

    // One made larger, then smaller, is carried at its new size each time.
    auto& resized = *pieces[1]->GetComponent<SphereCollider>();
    resized.SetRadius(0.48f);
    StepFixed();
    // Read again after each step, because the carrier has moved on by its drift.
    Vector3 at = pieces[1]->transform().position();
    EXPECT_TRUE(Physics::OverlapsSphere(resized, at + Vector3{0, 0.5f, 0}, 0.06f));
    // The grown sphere's centre is 0.5 from this piece's, within 0.48 + 0.05, so the probe finds
    // both. Once it has shrunk to 0.05 the reach is only 0.1 and the piece is found alone.
    EXPECT_EQ(Physics::OverlapSphere(pieces[0]->transform().position(), 0.05f).size(), 2u);
    resized.SetRadius(0.05f);
    StepFixed();
    at = pieces[1]->transform().position();
    EXPECT_FALSE(Physics::OverlapsSphere(resized, at + Vector3{0, 0.5f, 0}, 0.06f));
    EXPECT_FALSE(Physics::OverlapsSphere(resized, at + Vector3{0, 0.12f, 0}, 0.05f));
    EXPECT_TRUE(Physics::OverlapsSphere(resized, at + Vector3{0, 0.08f, 0}, 0.05f));
    EXPECT_EQ(Physics::OverlapSphere(pieces[0]->transform().position(), 0.05f).size(), 1u);
    EXPECT_EQ(Broadphase().treeProxies(), 1);
}

TEST_F(PhysicsCompoundTest, HiddenCarrierTakesItsPiecesOutAndBringsThemBackWhereItIsThen) {
    GameObject& carrier = Carrier("carrier", Vector3::zero, {0, 0.001f, 0});
    GameObject& left = Piece("left", &carrier, {-0.2f, 0, 0});
    GameObject& right = Piece("right", &carrier, {0.2f, 0, 0});
    Collider& zone = *Zone("zone", Vector3::zero, 0.5f).GetComponent<Collider>();
    StepFixed(3);
    const std::vector<std::string> entered = Lines("zone");
    // Two pieces over three steps: an Enter each in the first, then a Stay each in the other two.
    ASSERT_EQ(entered.size(), 6u);

    lines.clear();
    carrier.SetActive(false);
    std::vector<std::string> calls;
    // Cuts off the step number, and the sort below removes the order of the calls, as only the set
    // of exits matters.
    for (const std::string& line : lines) calls.push_back(line.substr(line.find(' ') + 1));
    std::sort(calls.begin(), calls.end());
    // No step runs after the carrier is hidden, so the exits must come from SetActive itself, and
    // both sides of each pair must be told.
    EXPECT_EQ(calls, (std::vector<std::string>{"left.Exit zone", "right.Exit zone", "zone.Exit left",
                                                "zone.Exit right"}));
    EXPECT_EQ(Physics::OverlapSphere(left.transform().position(), 0.05f), std::vector<Collider*>{&zone});
    StepFixed(3);
    EXPECT_EQ(Broadphase().treeProxies(), 1);

    // Brought back elsewhere, still in the zone, with no step between.
    carrier.transform().SetPosition({0, -0.2f, 0.1f});
    carrier.SetActive(true);
    // Cleared after the activation, so the Enter expected first in each journal has to come from
    // the steps that follow.
    lines.clear();
    StepFixed(2);
    EXPECT_EQ(Lines("left").front().substr(Lines("left").front().find(' ') + 1), "left.Enter zone");
    EXPECT_EQ(Lines("right").front().substr(Lines("right").front().find(' ') + 1), "right.Enter zone");
    for (GameObject* piece : {&left, &right}) {
        std::vector<Collider*> found = Physics::OverlapSphere(piece->transform().position(), 0.05f);
        std::vector<Collider*> expected{piece->GetComponent<Collider>(), &zone};
        // The order of the results is not part of the check, so both lists are sorted by address.
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << piece->name;
    }
    EXPECT_EQ(Broadphase().treeProxies(), 2);
}

TEST_F(PhysicsCompoundTest, APiecePutUnderAnotherParentLeavesItsCarrierAtOnce) {
    GameObject& carrier = Carrier("carrier", Vector3::zero, {0.001f, 0, 0});
    Piece("kept", &carrier, {-0.2f, 0, 0});
    GameObject& moved = Piece("moved", &carrier, {0.2f, 0, 0});
    GameObject& holder = Create("holder", {0, 1, 0});
    StepFixed(2);
    ASSERT_EQ(Broadphase().treeProxies(), 1);

    // Its old carrier may go before the next step, and the piece with it must not be taken for its child.
    moved.transform().SetParent(&holder.transform());
    // Counted before any step: the reparenting alone must split the compound, leaving one entry
    // for the kept piece and one for the moved one.
    EXPECT_EQ(Broadphase().treeProxies(), 2);
    // Taken after the new parent is set, so the probe goes wherever the reparenting left the
    // piece.
    const Vector3 at = moved.transform().position();
    EXPECT_EQ(Physics::OverlapSphere(at, 0.05f), std::vector<Collider*>{moved.GetComponent<Collider>()});
    StepFixed();
    EXPECT_EQ(Broadphase().treeProxies(), 2);
}

}  // namespace
