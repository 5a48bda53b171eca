#include <gtest/gtest.h>

#include <functional>

#include "MathTestHelpers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"

namespace {

// A point taken into a transform's space and back comes home, and the way in agrees with the matrix out,
// after each change of the transform, of an ancestor or of the parent it hangs from, however the way in
// was asked for before the change.
TEST(TransformTest, TheWayIntoItsSpaceFollowsEveryChangeOfItOrAbove) {
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    Transform& top = scene.CreateGameObject("top").transform();
    Transform& middle = scene.CreateGameObject("middle", &top).transform();
    Transform& other = scene.CreateGameObject("other").transform();
    Transform& leaf = scene.CreateGameObject("leaf", &middle).transform();
    leaf.SetLocalPosition({0.5f, 1, -2});
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"its own position", [&] { leaf.SetLocalPosition({3, -1, 2}); }},
        {"its own scale", [&] { leaf.SetLocalScale({2, 0.5f, 1}); }},
        {"the top's rotation", [&] { top.SetLocalEulerAngles({0, 70, 20}); }},
        {"the middle's scale", [&] { middle.SetLocalScale({1.5f, 1.5f, 3}); }},
        {"its world pose set", [&] { leaf.SetPositionAndRotation({-4, 2, 9}, Quaternion::Euler(30, 0, 10)); }},
        {"a new parent", [&] {
             other.SetLocalPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, -40, 0));
             leaf.SetParent(&other, false);
         }},
        {"the new parent moved", [&] { other.SetLocalPosition({-6, 5, 1}); }},
    };
    const Vector3 point(1, 2, 3);
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        const Vector3 before = leaf.InverseTransformPoint(point);
        c.change();
        const Vector3 local = leaf.InverseTransformPoint(point);
        EXPECT_FALSE(Near(local, before, 1e-3f));
        EXPECT_TRUE(Near(leaf.TransformPoint(local), point, 1e-3f));
        EXPECT_TRUE(Near(leaf.worldToLocalMatrix().MultiplyPoint3x4(point), local, 1e-5f));
    }
}

}  // namespace
