/*
 * Checks how a Camera maps world points to screen and viewport points and back, and that the
 * mapping follows its pose, its lens and the screen size. The parameterised tests run once per
 * entry in poses and place their points relative to the camera, so the expected pixels are the
 * same whatever the pose. The standalone tests compare a long-used camera with a freshly made one,
 * or check the aspect and the choice of main camera. Screen size is global state, so whatever
 * changes it here sets it back to 1080 by 1920 when done.
 */
#include <gtest/gtest.h>

#include "MathTestHelpers.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"

namespace {

struct Pose {
    const char* name;
    Vector3 position;
    Vector3 euler;
};

const Pose poses[] = {
    {"AtOrigin", Vector3::zero, Vector3::zero},
    {"MovedAndTurned", Vector3(3, -2, 5), Vector3(20, 130, 0)},
    {"Rolled", Vector3(-1, 4, 0), Vector3(-35, -60, 25)},
};

class CameraTest : public ::testing::TestWithParam<Pose> {
protected:
    void SetUp() override {
        // The tests below use this size as plain numbers: the centre is (400, 300) and the aspect
        // is 800 / 600.
        Screen::SetSize(800, 600);
        camera.transform().SetPosition(GetParam().position);
        camera.transform().SetEulerAngles(GetParam().euler);
    }
    void TearDown() override { Screen::SetSize(1080, 1920); }

    // Turns an offset along the camera's own right, up and forward axes into a world point by
    // rotating it and adding the camera's position. The third argument is thus the depth expected
    // in z after projection: Ahead(0, 0, 7) should land on (400, 300, 7).
    Vector3 Ahead(float right, float up, float distance) const {
        return camera.transform().position() + camera.transform().rotation() * Vector3(right, up, distance);
    }

    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    Camera& camera = scene.CreateGameObject("camera").AddComponent<Camera>();
};

TEST_P(CameraTest, PointStraightAheadProjectsToTheCentreAtItsDistance) {
    for (float d : {0.5f, 7.0f, 250.0f}) {
        // The tolerance grows with the distance because float error does too: 0.001 at 0.5 units,
        // 0.5 at 250.
        EXPECT_TRUE(Near(camera.WorldToScreenPoint(Ahead(0, 0, d)), Vector3(400, 300, d), 2e-3f * d)) << d;
    }
}

TEST_P(CameraTest, PointsOnTheFrustumEdgesProjectToTheScreenEdges) {
    const float d = 10.0f;
    // fieldOfView is the full vertical angle in degrees, so half of it gives the half height of
    // the view at depth d. The half width follows from the aspect.
    const float halfHeight = d * Mathf::Tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * 800.0f / 600.0f;
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(Ahead(0, halfHeight, d)), Vector3(400, 600, d), 1e-2f));
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(Ahead(0, -halfHeight, d)), Vector3(400, 0, d), 1e-2f));
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(Ahead(halfWidth, 0, d)), Vector3(800, 300, d), 1e-2f));
    // Viewport coordinates run from 0 to 1 starting at the bottom left, so the top left corner is
    // (0, 1), while z stays the distance in world units.
    EXPECT_TRUE(Near(camera.WorldToViewportPoint(Ahead(-halfWidth, halfHeight, d)), Vector3(0, 1, d), 1e-4f));
}

TEST_P(CameraTest, ScreenToWorldPointInvertsWorldToScreenPoint) {
    for (bool orthographic : {false, true}) {
        camera.orthographic = orthographic;
        for (Vector3 world : {Ahead(1, 2, 6), Ahead(-3, 0.5f, 20), Ahead(0.2f, -1, 2)}) {
            // The z of the screen point carries the depth, and without it the way back would be a
            // whole line of points instead of one.
            Vector3 screen = camera.WorldToScreenPoint(world);
            EXPECT_TRUE(Near(camera.ScreenToWorldPoint(screen), world, 1e-3f)) << orthographic;
        }
    }
}

TEST_P(CameraTest, RayThroughTheCentreLooksForwardFromTheNearPlane) {
    Ray ray = camera.ScreenPointToRay(Vector3(400, 300, 0));
    EXPECT_TRUE(Near(ray.direction, camera.transform().forward()));
    // The ray starts on the near plane, nearClipPlane units ahead, and not at the camera's
    // position.
    EXPECT_TRUE(Near(ray.origin, Ahead(0, 0, camera.nearClipPlane)));
}

TEST_P(CameraTest, RayThroughAScreenPointPassesThroughWhatProjectsThere) {
    for (bool orthographic : {false, true}) {
        camera.orthographic = orthographic;
        Vector3 world = Ahead(2, -1.5f, 9);
        Vector3 screen = camera.WorldToScreenPoint(world);
        Ray ray = camera.ScreenPointToRay(screen);
        // Projecting the offset onto the direction gives the point of the ray's line nearest to
        // world. If that is world itself, the ray passes through it.
        Vector3 closest = ray.origin + Vector3::Project(world - ray.origin, ray.direction);
        EXPECT_TRUE(Near(closest, world, 1e-3f)) << orthographic;
    }
}

TEST_P(CameraTest, ViewSpaceLooksDownNegativeZ) {
    // View space flips the forward axis: a point 5 units ahead gets z = -5, while right and up
    // keep their signs.
    EXPECT_TRUE(Near(camera.worldToCameraMatrix().MultiplyPoint3x4(Ahead(1, 2, 5)), Vector3(1, 2, -5)));
}

TEST_P(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    camera.orthographic = true;
    camera.orthographicSize = 3;
    // A size of 3 makes the view 6 units high, which is 100 pixels per unit on 600 rows. Four
    // right and three up from (400, 300) is then (800, 600), whatever the depth.
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(Ahead(4, 3, 8)), Vector3(800, 600, 8), 1e-2f));
}

// The pose name becomes part of the test name, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Poses, CameraTest, ::testing::ValuesIn(poses),
                         [](const auto& info) { return std::string(info.param.name); });

// A camera asked to project keeps projecting from wherever it, or what it hangs from, has moved since:
// after each move it sees a point where a camera made afresh at its new pose sees it.
TEST(CameraMoves, ProjectsFromItsPoseAfterEachMoveOfItselfOrItsParent) {
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& rig = scene.CreateGameObject("rig");
    Camera& camera = scene.CreateGameObject("camera", &rig.transform()).AddComponent<Camera>();
    const Vector3 point(1.5f, -0.5f, 8);
    struct Move {
        const char* name;
        Transform& moved;
        Vector3 position, euler;
    };
    // The moves build on each other, as every entry starts from the state the one before it left
    // behind.
    const Move moves[] = {
        {"the camera", camera.transform(), {0, 1, -2}, {10, 0, 0}},
        {"its parent", rig.transform(), {2, 0, 1}, {0, 25, 0}},
        {"the camera turned only", camera.transform(), {0, 1, -2}, {10, -15, 5}},
        {"its parent moved only", rig.transform(), {-1, 3, 1}, {0, 25, 0}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        // The result is dropped on purpose. Projecting from the old pose first means that anything
        // kept from it would show up as a wrong answer after the move.
        camera.WorldToScreenPoint(point);
        m.moved.SetLocalPositionAndRotation(m.position, Quaternion::Euler(m.euler));
        Camera& fresh = scene.CreateGameObject("fresh").AddComponent<Camera>();
        // The fresh camera has no parent, so it is given the world pose that the tested camera
        // reaches through its rig.
        fresh.transform().SetPositionAndRotation(camera.transform().position(), camera.transform().rotation());
        EXPECT_TRUE(Near(camera.WorldToScreenPoint(point), fresh.WorldToScreenPoint(point), 1e-3f));
        fresh.gameObject().SetActive(false);
    }
}

// Likewise through its lens: after each change of it, a camera sees a point where a camera made afresh with
// the same lens sees it, and not where it saw it before.
TEST(CameraLens, ProjectsThroughItsLensAfterEachChange) {
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    Camera& camera = scene.CreateGameObject("camera").AddComponent<Camera>();
    const Vector3 point(1.5f, -0.5f, 8);
    struct Change {
        const char* name;
        void (*apply)(Camera&);
    };
    // Order matters here: the bigger orthographic size only shows because the entry before it
    // switched the camera to orthographic.
    const Change changes[] = {
        {"a wider view", [](Camera& c) { c.fieldOfView = 80; }},
        {"an aspect of its own", [](Camera& c) { c.SetAspect(2.0f); }},
        {"the aspect of the screen again, resized", [](Camera& c) {
             c.ResetAspect();
             Screen::SetSize(800, 1000);
         }},
        {"orthographic", [](Camera& c) { c.orthographic = true; }},
        {"a bigger orthographic size", [](Camera& c) { c.orthographicSize = 9; }},
        {"perspective again", [](Camera& c) { c.orthographic = false; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const Vector3 before = camera.WorldToScreenPoint(point);
        change.apply(camera);
        Camera& fresh = scene.CreateGameObject("fresh").AddComponent<Camera>();
        fresh.fieldOfView = camera.fieldOfView;
        fresh.orthographic = camera.orthographic;
        fresh.orthographicSize = camera.orthographicSize;
        // A fresh camera follows the screen, so it gets an aspect only when the tested one has its
        // own. Setting it regardless would hide a camera that failed to follow the resize to 800
        // by 1000.
        if (camera.aspect() != static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()))
            fresh.SetAspect(camera.aspect());
        const Vector3 after = camera.WorldToScreenPoint(point);
        EXPECT_TRUE(Near(after, fresh.WorldToScreenPoint(point), 1e-3f));
        // Makes sure the change really moved the point. Otherwise a lens setting without any
        // effect on either camera would pass.
        EXPECT_FALSE(Near(after, before, 1e-1f));
        fresh.gameObject().SetActive(false);
    }
    Screen::SetSize(1080, 1920);
}

TEST(CameraAspect, FollowsTheScreenUnlessSet) {
    GameHarness harness;
    Camera& camera = harness.EmptyScene().CreateGameObject("camera").AddComponent<Camera>();
    Screen::SetSize(1000, 500);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    camera.SetAspect(0.5f);
    Screen::SetSize(300, 300);
    // A set aspect survives the resize to 300 by 300. After ResetAspect the same screen gives 1.
    EXPECT_FLOAT_EQ(camera.aspect(), 0.5f);
    camera.SetAspect(-1);
    EXPECT_TRUE(harness.log().Contains("Camera on 'camera' cannot have aspect -1"));
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
    Screen::SetSize(1080, 1920);
}

TEST(CameraMain, IsTheFirstEnabledMarkedCameraElseTheFirstEnabled) {
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& ui = scene.CreateGameObject("ui").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &ui);
    GameObject& worldObject = scene.CreateGameObject("world");
    Camera& world = worldObject.AddComponent<Camera>();
    world.isMain = true;
    EXPECT_EQ(Camera::main(), &world);
    // Deactivating the object takes its camera out of the choice just as SetEnabled(false) on the
    // component does below, so the unmarked ui camera becomes main again.
    worldObject.SetActive(false);
    EXPECT_EQ(Camera::main(), &ui);
    ui.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
