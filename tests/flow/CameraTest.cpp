/*
 * Tests how the camera rig turns with the tool, how its field of view narrows while the tool
 * works, and how the guide locks or recentres it. The tests raise the static events that the
 * controller listens to, step the harness, and read the rig's yaw or the camera's field of view.
 * Yaw follows the tool only between a stage's start and finish; otherwise it eases back to zero.
 * The last two tests cover the installer that binds the camera's record.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/CameraConfig.h"
#include "flow/CameraController.h"
#include "flow/CameraInstaller.h"
#include "flow/StagesController.h"
#include "platform/content/AssetDatabase.h"
#include "platform/di/Container.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"
#include "tools/Tool.h"
#include "tools/ToolMover.h"
#include "tutorial/GuideMrg.h"

namespace {

constexpr float frame = GameHarness::frameTime;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The binding refers to the fixture's own fresh config, so the expected numbers below are
        // its defaults: 45 degrees of yaw and a field of view of 60, or 52 when focused. It is in
        // place before the controller is created.
        container.BindInstance<CameraConfig>(&config);
        scene.SetContainer(&container);
        ConstructionScope construction(scene);
        GameObject& rig = scene.CreateGameObject("CameraRig");
        controller = &rig.AddComponent<CameraController>();
        camera = &scene.CreateGameObject("Camera", &rig.transform()).AddComponent<Camera>();
        waitingStops = CameraController::OnWaitingStop.Subscribe([this] { ++stops; });
    }

    // The rig's local yaw as Unity reads it, 0..360.
    float Reading() const { return controller->transform().localEulerAngles().y; }
    // The same, signed: negative to the left.
    float Yaw() const {
        // A reading of 315 becomes -45, while 180 itself stays positive.
        const float y = Reading();
        return y > 180 ? y - 360 : y;
    }
    void SetYaw(float yaw) { controller->transform().SetLocalEulerAngles({0, yaw, 0}); }

    // Raising the static event stands in for a real stage, so no StagesController is needed in the
    // scene.
    static void StartStage() { StagesController::StageStarted.Raise(0, nullptr); }
    static void MoveTool(float x) { ToolMover::ToolNormalizedPositionChanged.Raise(x, 0.5f); }

    CameraConfig config;
    Container container;
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    CameraController* controller = nullptr;
    Camera* camera = nullptr;
    Subscription waitingStops;
    int stops = 0;
};

TEST_F(CameraTest, RigEasesTowardTheYawOfTheToolAcrossTheScreen) {
    struct Case {
        float x;
        float yaw;
    };
    // The target is (x - 0.5) * 90 with x clamped to 0..1. So 0.25 gives -22.5, while 1.5 counts
    // as 1 and gives 45.
    const Case cases[] = {{0, -45}, {1, 45}, {0.25f, -22.5f}, {0.5f, 0}, {1.5f, 45}, {-1, -45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // The rig is put back to the centre for each case, because the one-frame check measures
        // the step from zero.
        SetYaw(0);
        StartStage();
        MoveTool(c.x);
        harness.Step();
        // One frame goes a thirtieth of the way (lerp speed 2).
        EXPECT_NEAR(Yaw(), c.yaw * 2 * frame, 0.1f);
        // Each frame leaves 29/30 of the distance, so after six seconds the remainder of 45
        // degrees is far below the tolerance.
        harness.StepSeconds(6);
        EXPECT_NEAR(Yaw(), c.yaw, 0.05f);
    }
}

TEST_F(CameraTest, RigIgnoresTheToolOutsideAStageAndReturnsToTheCentreAtTheFinish) {
    MoveTool(0);
    harness.StepSeconds(2);
    EXPECT_NEAR(Yaw(), 0, 1e-3f);

    StartStage();
    MoveTool(1);
    harness.StepSeconds(6);
    ASSERT_NEAR(Yaw(), 45, 0.05f);

    StagesController::StageFinished.Raise(0, true, false);
    harness.StepSeconds(6);
    EXPECT_NEAR(Yaw(), 0, 0.05f);
    // The stage is over, so this position must not move the rig again.
    MoveTool(0);
    harness.StepSeconds(2);
    EXPECT_NEAR(Yaw(), 0, 0.05f);
}

TEST_F(CameraTest, FieldOfViewNarrowsWhileTheToolWorksAndWidensBack) {
    Tool::Working.Raise(true);
    harness.Step();
    // One frame covers 2/60 of the 8 degrees, so the view goes from 60 to about 59.73.
    EXPECT_NEAR(camera->fieldOfView, 60 + (52 - 60) * 2 * frame, 1e-4f);
    harness.StepSeconds(6);
    EXPECT_NEAR(camera->fieldOfView, 52, 0.01f);
    Tool::Working.Raise(false);
    harness.StepSeconds(6);
    EXPECT_NEAR(camera->fieldOfView, 60, 0.01f);
}

TEST_F(CameraTest, GuideLockFreezesYawAndFieldOfViewUntilReleased) {
    GuideMrg::OnStartGuiding.Raise(true, true);
    EXPECT_TRUE(controller->lockMove_Guide);
    EXPECT_FALSE(controller->waitingStop);
    // These events arrive during the lock. They must not move anything yet, but they must be
    // remembered: after the release the rig goes to 45 and the view to 52 without being told
    // again.
    StartStage();
    MoveTool(1);
    Tool::Working.Raise(true);
    harness.StepSeconds(2);
    EXPECT_EQ(Yaw(), 0);
    EXPECT_EQ(camera->fieldOfView, 60);

    GuideMrg::OnStartGuiding.Raise(false, false);
    EXPECT_FALSE(controller->lockMove_Guide);
    harness.StepSeconds(6);
    EXPECT_NEAR(Yaw(), 45, 0.05f);
    EXPECT_NEAR(camera->fieldOfView, 52, 0.01f);
}

TEST_F(CameraTest, WaitingStopIsRaisedOnceOnTheFirstFrameTheYawReadsFiveOrLess) {
    const std::pair<const char*, std::function<void()>> triggers[] = {
        {"WaitAniStop", [] { GuideMrg::WaitAniStop.Raise(); }},
        {"guiding without the camera held", [] { GuideMrg::OnStartGuiding.Raise(true, false); }},
    };
    for (const auto& [name, trigger] : triggers) {
        SCOPED_TRACE(name);
        // Both triggers run in one fixture, so the counter starts over for each.
        stops = 0;
        SetYaw(30);
        trigger();
        EXPECT_TRUE(controller->waitingStop);
        bool sawCentre = false;
        for (int i = 0; i < 300; ++i) {
            harness.Step();
            // The test uses the unsigned reading, as the controller's rule does. From 30 degrees
            // the yaw shrinks by a thirtieth per frame and passes 5 after about 53 frames, well
            // inside the 300. Until then stops must be 0, and from that frame on exactly 1.
            const bool centred = Reading() <= 5;
            ASSERT_EQ(stops, sawCentre || centred ? 1 : 0) << "frame " << i << " reads " << Reading();
            sawCentre = sawCentre || centred;
        }
        EXPECT_TRUE(sawCentre);
        EXPECT_FALSE(controller->waitingStop);
    }
}

TEST_F(CameraTest, RigComingBackFromTheLeftDoesNotCountWhileItReadsJustBelow360) {
    SetYaw(-30);
    GuideMrg::WaitAniStop.Raise();
    harness.StepSeconds(5);
    // From -30 the rig reads 330 and climbs toward 360 without passing it, so the reading never
    // drops to 5 and the wait stays pending although the rig is practically centred.
    EXPECT_GE(Reading(), 355);
    EXPECT_NEAR(Yaw(), 0, 0.05f);
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(controller->waitingStop);
}

TEST_F(CameraTest, ShippedCameraRecordIsBoundByItsInstaller) {
    AssetDatabase database;
    // Both types are registered before the files are loaded, so the database can create the
    // records by type name.
    database.RegisterType<CameraConfig>("CameraConfig");
    database.RegisterType<CameraInstaller>("CameraInstaller");
    const std::string root = MOLAR_CONTENT_DIR;
    std::string error;
    ASSERT_TRUE(database.LoadFile(root + "/flow/CameraConfig.json", root, &error)) << error;
    ASSERT_TRUE(database.LoadFile(root + "/installers/CameraInstaller.json", root, &error)) << error;
    Container bound;
    database.Find<CameraInstaller>("CameraInstaller")->InstallBindings(bound);
    const CameraConfig* shipped = bound.Resolve<CameraConfig>();
    ASSERT_NE(shipped, nullptr);
    // Comparing pointers shows that the container hands out the database's own record, not a copy.
    EXPECT_EQ(shipped, database.Find<CameraConfig>("CameraConfig"));
    EXPECT_LT(shipped->maxYaw, 45);  // the mouth is narrower than the fresh record's default
    EXPECT_LT(shipped->focusedFOV, shipped->defaultFOV);
}

TEST_F(CameraTest, InstallerWithoutARecordLogsAndBindsNothing) {
    // The capture starts before the call so that it holds the message the installer logs.
    LogCapture capture;
    CameraInstaller installer;
    installer.assetName = "Empty";
    Container bound;
    installer.InstallBindings(bound);
    EXPECT_FALSE(bound.HasBinding<CameraConfig>());
    EXPECT_TRUE(capture.Contains("CameraInstaller Empty: no config to bind"));
}

}  // namespace
