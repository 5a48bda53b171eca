/*
 * Raises the stage and skip events that AdsController listens to, then reads its skip mark or the
 * headless SDK's list of opened ads. A last test runs AdsInstaller against a container, with and
 * without a config. The scene, the harness and the SDK come from AdsFixture.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AdsFixture.h"
#include "debug/SkipLevelButtonDebug.h"
#include "flow/StagesController.h"
#include "monetization/AdsConfig.h"
#include "monetization/AdsController.h"
#include "monetization/AdsInstaller.h"
#include "monetization/SkipLevelButton.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace {

using AdsControllerTest = AdsFixture;

TEST_F(AdsControllerTest, EitherSkipMarksTheStageAndTheNextStartClearsTheMark) {
    AdsController& controller = scene.CreateGameObject("AdsController").AddComponent<AdsController>();
    const struct {
        const char* name;
        Event<>* skip;
    } cases[] = {{"rewarded skip", &SkipLevelButton::SkipLevelRequested},
                 {"debug skip", &SkipLevelButtonDebug::SkipLevelRequested}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StagesController::StageStarted.Raise(6, nullptr);
        EXPECT_FALSE(controller.usedSkipTage());
        c.skip->Raise();
        EXPECT_TRUE(controller.usedSkipTage());
        // Announcing a skip before its ad plays is not a skip yet.
        StagesController::StageStarted.Raise(7, nullptr);
        SkipLevelButton::SkipLevelRequested_start.Raise();
        // False here proves two things: the start of stage 7 cleared the mark set above, and the
        // announcement did not set it again.
        EXPECT_FALSE(controller.usedSkipTage());
    }
}

TEST_F(AdsControllerTest, NoPlacementIsAskedForAtAStagesEndOrAtANewCleaningStage) {
    scene.CreateGameObject("AdsController").AddComponent<AdsController>();
    // Each stage goes through a start, a skip, a skipped success and a failure, so neither outcome
    // may open an ad.
    for (int stage : {3, 6, 12}) {
        StagesController::StageStarted.Raise(stage, nullptr);
        SkipLevelButton::SkipLevelRequested.Raise();
        StagesController::StageFinished.Raise(stage, true, true);
        StagesController::StageFinished.Raise(stage, false, false);
    }
    // Time for a delayed request to open its ad before the list is read.
    harness.StepSeconds(5);
    EXPECT_TRUE(sdk.openedAds().empty());
}

TEST_F(AdsControllerTest, InstallerBindsItsRecordAndWithoutOneLogsAndBindsNothing) {
    AdsConfig config;
    AdsInstaller installer;
    installer.config = &config;
    Container container;
    installer.InstallBindings(container);
    EXPECT_EQ(container.Resolve<AdsConfig>(), &config);

    AdsInstaller empty;
    Container bare;
    // The capture must exist before InstallBindings runs, or the message would be missed.
    LogCapture capture;
    empty.InstallBindings(bare);
    EXPECT_EQ(bare.Resolve<AdsConfig>(), nullptr);
    EXPECT_FALSE(capture.texts().empty());
}

}  // namespace
