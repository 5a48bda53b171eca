/*
 * Checks the tube mesh on its own, without a rope or physics: SetPoints lays one ring of vertices
 * around each point and joins neighbouring rings with triangles. The tests call it directly and
 * read the mesh back right after, with no frame in between. A changed side count is checked after
 * the SetPoints that follows it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"
#include "tools/TubeRenderer.h"

namespace {

class RopeTubeTest : public ::testing::Test {
protected:
    RopeTubeTest() {
        ConstructionScope construction(scene);
        tube = &scene.CreateGameObject("Tube").AddComponent<TubeRenderer>();
    }

    const Mesh& mesh() const { return *tube->mesh(); }

    LogCapture capture;
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    TubeRenderer* tube = nullptr;
};

TEST_F(RopeTubeTest, DrawsItsMeshThroughItsOwnFilterAndRenderer) {
    EXPECT_EQ(tube->GetComponent<MeshFilter>()->sharedMesh(), tube->mesh());
    ASSERT_NE(tube->GetComponent<MeshRenderer>(), nullptr);
    tube->ToggleRendering(false);
    EXPECT_FALSE(tube->GetComponent<MeshRenderer>()->enabled());
    tube->ToggleRendering(true);
    EXPECT_TRUE(tube->rendering());
}

TEST_F(RopeTubeTest, RingsOfTheGivenRadiusAndColourFaceOutward) {
    tube->SetSides(8);
    const Color col{0.2f, 0.4f, 0.6f, 1};
    tube->SetPoints({{0, 0, 0}, {0, -1, 0}, {0.5f, -1.5f, 0}, {1, -1.5f, 0.5f}}, 0.1f, col);
    ASSERT_EQ(mesh().vertexCount(), 4 * 9);
    // Four points give 4 rings of 8 + 1 = 9 vertices, 36 in all, and the 3 gaps take 8 quads of 6
    // indices, 144 together.
    ASSERT_EQ(mesh().triangles().size(), static_cast<size_t>(3 * 8 * 6));
    for (size_t i = 0; i < mesh().vertices().size(); ++i) EXPECT_EQ(mesh().colors()[i], col);
    // Index 9 is the first vertex of the second ring, checked at the point where the path bends.
    EXPECT_NEAR(Vector3::Distance(mesh().vertices()[9], {0, -1, 0}), 0.1f, 1e-5f);
    const std::vector<int>& t = mesh().triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        const Vector3 a = mesh().vertices()[static_cast<size_t>(t[i])];
        const Vector3 b = mesh().vertices()[static_cast<size_t>(t[i + 1])];
        const Vector3 c = mesh().vertices()[static_cast<size_t>(t[i + 2])];
        // Clockwise front faces: the face normal of a front face is Cross(b - a, c - a).
        EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), mesh().normals()[static_cast<size_t>(t[i])]), 0);
    }
}

TEST_F(RopeTubeTest, RepeatedPointsStillGiveFiniteRings) {
    // Equal neighbours give no direction between them; dividing by their zero distance would
    // spread NaN through the ring.
    tube->SetPoints({{0, 0, 0}, {0, 0, 0}, {0, -1, 0}, {0, -1, 0}}, 0.1f, Color::white);
    for (const Vector3& v : mesh().vertices()) {
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
    EXPECT_NEAR(Vector3::Distance(mesh().vertices()[0], {0, 0, 0}), 0.1f, 1e-5f);
}

TEST_F(RopeTubeTest, FewerThanTwoPointsLeaveTheMeshEmpty) {
    // A filled mesh comes first, so that the empty one below has to come from clearing.
    tube->SetPoints({{0, 0, 0}, {0, 1, 0}}, 0.1f, Color::white);
    ASSERT_GT(mesh().vertexCount(), 0);
    tube->SetPoints({{0, 0, 0}}, 0.1f, Color::white);
    EXPECT_EQ(mesh().vertexCount(), 0);
    EXPECT_TRUE(mesh().triangles().empty());
}

TEST_F(RopeTubeTest, ChangingThePointCountOrSidesRebuildsTheTopology) {
    tube->SetPoints({{0, 0, 0}, {0, 1, 0}}, 0.1f, Color::white);
    tube->SetSides(6);
    tube->SetPoints({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, 0.1f, Color::white);
    // Both numbers differ from the first tube: 3 rings of 6 + 1 make 21 vertices, and 2 gaps of 6
    // quads make 72 indices.
    EXPECT_EQ(mesh().vertexCount(), 3 * 7);
    EXPECT_EQ(mesh().triangles().size(), static_cast<size_t>(2 * 6 * 6));
}

TEST_F(RopeTubeTest, TooFewSidesAreRefused) {
    tube->SetSides(2);
    EXPECT_TRUE(capture.Contains("TubeRenderer 'Tube' cannot draw a tube of 2 sides"));
    // The refused call leaves the starting value of 12 in force.
    EXPECT_EQ(tube->sides(), 12);
}

}  // namespace
