/*
 * Checks the geometry that MeshBuilder makes, the rules a Mesh enforces when its data is set, and
 * the bounds and weights that renderers report. Each entry in shapes is built anew inside the
 * tests and checked for index range, normals, size and winding. The Mesh tests set vertices first,
 * since triangles and normals are checked against the vertex count, and they use version() to tell
 * an accepted change from a refused one. Refusals appear as log messages, read through LogCapture
 * or the harness's log.
 */
#include <gtest/gtest.h>

#include <functional>

#include "MathTestHelpers.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"

namespace {

struct Shape {
    const char* name;
    // Held as a function so that the mesh is made while a test runs and not during static
    // initialization.
    std::function<Mesh()> build;
    Vector3 size;
};

// Sizes are those of the whole bounds: a sphere of radius 2 is 4 across, and a capsule's height of
// 3 includes its round ends.
const Shape shapes[] = {
    {"Sphere", [] { return MeshBuilder::Sphere(2.0f, 16, 12); }, Vector3(4, 4, 4)},
    {"Capsule", [] { return MeshBuilder::Capsule(0.5f, 3.0f, 16, 8); }, Vector3(1, 3, 1)},
    {"Box", [] { return MeshBuilder::Box(Vector3(1, 2, 3)); }, Vector3(1, 2, 3)},
    {"Cylinder", [] { return MeshBuilder::Cylinder(1.0f, 2.0f, 16); }, Vector3(2, 2, 2)},
    {"Tube",
     [] {
         // The path spans 3 x 2 x 6 and the radius adds to that. In x it adds 0.25 on both sides,
         // giving 3.5. The last stretch rises at 45 degrees, so its end ring reaches just 0.25 *
         // 0.707 = 0.18 further in y and z: 0.25 + 2 + 0.18 = 2.43 and 6 + 0.18 = 6.18.
         return MeshBuilder::Tube({{0, 0, 0}, {0, 0, 4}, {3, 0, 4}, {3, 2, 6}}, 0.25f, 8, true);
     },
     Vector3(3.5f, 2.43f, 6.18f)},
};

class MeshShapeTest : public ::testing::TestWithParam<Shape> {};

TEST_P(MeshShapeTest, HasValidTrianglesUnitNormalsAndTheExpectedSize) {
    Mesh mesh = GetParam().build();
    ASSERT_GT(mesh.triangles().size(), 0u);
    EXPECT_EQ(mesh.triangles().size() % 3, 0u);
    EXPECT_EQ(mesh.normals().size(), mesh.vertices().size());
    EXPECT_EQ(mesh.uv().size(), mesh.vertices().size());
    for (int index : mesh.triangles()) ASSERT_LT(index, mesh.vertexCount());
    for (const Vector3& n : mesh.normals()) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
    // The tolerance is wide because round shapes are made of a few flat segments, whose vertices
    // need not reach the exact extremes.
    EXPECT_TRUE(Near(mesh.bounds().size(), GetParam().size, 0.15f)) << mesh.bounds().size().ToString();
}

TEST_P(MeshShapeTest, FrontFacesWindClockwiseSeenFromTheSideTheNormalsPointTo) {
    Mesh mesh = GetParam().build();
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& t = mesh.triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        // The cross product of two edges points to the side from which the corners run clockwise
        // in these left-handed axes, so it must agree with the normals.
        Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        if (face.magnitude() < 1e-7f) continue;  // collapsed at a pole
        // Corner normals of a curved surface differ from the face's own, so the sign against their
        // sum is tested and not equality.
        EXPECT_GT(Vector3::Dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]), 0.0f) << "triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Builders, MeshShapeTest, ::testing::ValuesIn(shapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RenderMesh, RecalculatedNormalsOfASphereMatchItsRadialNormals) {
    Mesh mesh = MeshBuilder::Sphere(1.0f, 24, 16);
    std::vector<Vector3> built = mesh.normals();
    mesh.RecalculateNormals();
    // The seam and the poles repeat vertices, so only the interior matches closely.
    int close = 0;
    // For unit vectors, a dot product above 0.99 means less than about 8 degrees apart.
    for (size_t i = 0; i < built.size(); ++i)
        close += Vector3::Dot(built[i], mesh.normals()[i]) > 0.99f ? 1 : 0;
    EXPECT_GT(close, static_cast<int>(built.size()) * 8 / 10);
}

TEST(RenderMesh, EveryChangeBumpsTheVersionAndBadTrianglesAreRefused) {
    LogCapture capture;
    Mesh mesh("Quad");
    unsigned version = mesh.version();
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_GT(mesh.version(), version);
    version = mesh.version();
    mesh.SetTriangles({0, 1, 2});
    EXPECT_GT(mesh.version(), version);
    version = mesh.version();
    // Three vertices allow the indices 0 to 2. This call and the two after it are refused as a
    // whole, so neither the version nor the old triangles change.
    mesh.SetTriangles({0, 1, 3});
    mesh.SetTriangles({0, 1});
    mesh.SetNormals({Vector3::up});
    EXPECT_EQ(mesh.version(), version);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(capture.Contains("Mesh 'Quad' got triangle index 3 for 3 vertices"));
    EXPECT_TRUE(capture.Contains("Mesh 'Quad' got 2 triangle indices, not a multiple of 3"));
    EXPECT_TRUE(capture.Contains("Mesh 'Quad' got 1 normals for 3 vertices"));
    mesh.RecalculateNormals();
    // The edges go up and then right from the first corner, and up x right is (0, 0, -1), which is
    // back.
    EXPECT_TRUE(Near(mesh.normals()[0], Vector3::back));
}

// Submeshes are runs in one index list: replacing an earlier run moves the later ones, and shrinking the
// count drops the last runs' triangles.
TEST(RenderMesh, SubmeshesKeepTheirOwnTrianglesAsEarlierOnesChange) {
    LogCapture capture;
    Mesh mesh("Fan");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {2, 0, 0}});
    // The submeshes have to exist before they are filled: index 3 is refused further down because
    // there are three.
    mesh.SetSubMeshCount(3);
    mesh.SetTriangles({0, 1, 2}, 1);
    mesh.SetTriangles({0, 3, 4}, 2);
    // Set last although it comes first in the list. Its six indices push submesh 1 to start at 6
    // and submesh 2 to start at 9.
    mesh.SetTriangles({0, 2, 3, 2, 3, 4}, 0);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 2, 3, 2, 3, 4, 0, 1, 2, 0, 3, 4}));
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mesh.GetTriangles(2), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(mesh.GetSubMesh(2).indexStart, 9);

    const unsigned version = mesh.version();
    mesh.SetTriangles({0, 1, 2}, 3);
    // Submesh 1 exists, but vertex 9 does not among five vertices, so its old triangles stay.
    mesh.SetTriangles({0, 1, 9}, 1);
    EXPECT_EQ(mesh.version(), version);
    EXPECT_TRUE(capture.Contains("Mesh 'Fan' has no submesh 3 of 3"));

    mesh.SetSubMeshCount(2);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 2, 3, 2, 3, 4, 0, 1, 2}));
    EXPECT_TRUE(mesh.GetTriangles(2).empty());
    // Triangles set without an index make the whole mesh one submesh again.
    mesh.SetTriangles({1, 2, 3});
    EXPECT_EQ(mesh.subMeshCount(), 1);
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<int>{1, 2, 3}));
}

TEST(RenderMesh, BuilderRefusesShapesItCannotMake) {
    LogCapture capture;
    // A refused shape comes back as a mesh without vertices, so callers get an empty result along
    // with the message.
    EXPECT_EQ(MeshBuilder::Sphere(-1.0f).vertexCount(), 0);
    EXPECT_EQ(MeshBuilder::Tube({{0, 0, 0}}, 1.0f).vertexCount(), 0);
    EXPECT_TRUE(capture.Contains("MeshBuilder cannot make a sphere with radius -1"));
    EXPECT_TRUE(capture.Contains("MeshBuilder cannot make a tube with 12 x 1 segments"));
}

TEST(RenderBounds, RenderersCoverTheirMeshOrSpriteInWorldSpace) {
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& tooth = scene.CreateGameObject("tooth");
    tooth.transform().SetPosition({1, 2, 3});
    tooth.transform().SetLocalScale({2, 2, 2});
    tooth.AddComponent<MeshFilter>(std::make_shared<Mesh>(MeshBuilder::Box(Vector3(1, 1, 1))));
    MeshRenderer& renderer = tooth.AddComponent<MeshRenderer>();
    EXPECT_TRUE(Near(renderer.bounds().center, Vector3(1, 2, 3)));
    // The unit box is doubled by the object's scale, and its centre moves to the object's
    // position.
    EXPECT_TRUE(Near(renderer.bounds().size(), Vector3(2, 2, 2)));

    GameObject& emoji = scene.CreateGameObject("emoji");
    Sprite smile("Smile", nullptr, Rect(0, 0, 200, 100), Vector2(0, 0));
    SpriteRenderer& sprite = emoji.AddComponent<SpriteRenderer>();
    sprite.sprite = &smile;
    // With the pivot at the lower left corner, the 200 x 100 sprite spans 2 x 1 units, or 100
    // pixels per unit, and its centre lies at (1, 0.5). Flipping mirrors it about the pivot, hence
    // -1.
    EXPECT_TRUE(Near(sprite.bounds().center, Vector3(1, 0.5f, 0)));
    sprite.flipX = true;
    EXPECT_TRUE(Near(sprite.bounds().center, Vector3(-1, 0.5f, 0)));
}

TEST(RenderSkinnedMesh, KeepsBlendShapeWeightsByIndexAndRefusesBadOnes) {
    GameHarness harness;
    SkinnedMeshRenderer& face =
        harness.EmptyScene().CreateGameObject("face").AddComponent<SkinnedMeshRenderer>();
    face.SetBlendShapeWeight(3, 75.0f);
    EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(3), 75.0f);
    // Index 1 was never set, so it reads as 0 even though a higher index holds a weight.
    EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(1), 0.0f);
    face.SetBlendShapeWeight(-1, 10.0f);
    EXPECT_TRUE(harness.log().Contains("SkinnedMeshRenderer on 'face' has no blend shape -1"));
}

}  // namespace
