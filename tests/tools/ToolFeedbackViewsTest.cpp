/*
 * Checks the parts that show or supply tool state: the activation timer's images and pivot, the
 * two particle controllers, and the tool records with their installer. The view tests put a small
 * scene together inside a construction scope, then raise the static events of ToolsController or
 * Tool and look at the components, without building a tools controller. The pivot test goes the
 * other way, stepping frames and collecting the positions it raises. The last tests look up
 * records by issue, first in the fixture's own set and then in the shipped JSON files.
 */
#include <set>
#include <string>

#include "ToolsFixture.h"
#include "platform/content/AssetDatabase.h"
#include "platform/di/Container.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "tools/ToolActivationTimerBackground.h"
#include "tools/ToolActivationTimerImage.h"
#include "tools/ToolActivationTimerPivot.h"
#include "tools/ToolWaterEffect.h"
#include "tools/ToolWorkingParticleSystemController.h"
#include "tools/ToolsInstaller.h"

namespace {

using ToolFeedbackViewsTest = ToolsFixture;

TEST_F(ToolFeedbackViewsTest, TimerImageFillsWithProgressAndItsBackgroundShowsOnlyWhileNotZero) {
    Image* fill = nullptr;
    Image* background = nullptr;
    {
        ConstructionScope construction(scene);
        GameObject& a = scene.CreateGameObject("Timer");
        fill = &a.AddComponent<Image>();
        a.AddComponent<ToolActivationTimerImage>();
        GameObject& b = scene.CreateGameObject("TimerBackground");
        background = &b.AddComponent<Image>();
        b.AddComponent<ToolActivationTimerBackground>();
    }
    EXPECT_EQ(fill->fillAmount(), 0);
    EXPECT_FALSE(background->enabled());
    // The order matters: 1 followed by 0 hides the background again, and 0.01 after that shows
    // that even a small progress counts as not zero.
    for (float p : {0.3f, 1.0f, 0.0f, 0.01f}) {
        SCOPED_TRACE(p);
        ToolsController::ActivationProgressChanged.Raise(p);
        EXPECT_EQ(fill->fillAmount(), p);
        EXPECT_EQ(background->enabled(), p != 0);
    }
}

TEST_F(ToolFeedbackViewsTest, TimerPivotReportsItsViewportPositionEveryFrame) {
    std::vector<Vector3> positions;
    Subscription s =
        ToolActivationTimerPivot::PositionChanged.Subscribe([&](Vector3 p) { positions.push_back(p); });
    Camera* camera = nullptr;
    GameObject* pivot = nullptr;
    {
        ConstructionScope construction(scene);
        camera = &scene.CreateGameObject("Camera").AddComponent<Camera>();
        pivot = &scene.CreateGameObject("Pivot");
        pivot->transform().SetPosition({0.5f, 0.2f, 4});
        pivot->AddComponent<ToolActivationTimerPivot>();
    }
    // The pivot raises one position per frame, so two frames must give exactly two entries.
    harness.Step(2);
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions.back(), camera->WorldToViewportPoint({0.5f, 0.2f, 4}));
    // Viewport x is 0.5 at the middle of the view, so a pivot at world x 0.5 has to land to the
    // right of it.
    EXPECT_GT(positions.back().x, 0.5f);
}

// Shared by both particle controllers, which must sit on the same object as their ParticleSystem.
// The events take effect at once, so no frame is stepped between a raise and its check. The last
// check asks only that emission has ended and leaves open whether the system still counts as
// playing.
template <class Controller>
void ExpectParticlesFollowWorking(Scene& scene) {
    ParticleSystem* particles = nullptr;
    {
        ConstructionScope construction(scene);
        GameObject& o = scene.CreateGameObject("Effect");
        particles = &o.AddComponent<ParticleSystem>();
        // Without this the system could already be playing before the first Working event, and the
        // first check would fail.
        particles->main.playOnAwake = false;
        o.AddComponent<Controller>();
    }
    EXPECT_FALSE(particles->isPlaying());
    Tool::Working.Raise(true);
    EXPECT_TRUE(particles->isEmitting());
    Tool::Working.Raise(false);
    EXPECT_FALSE(particles->isEmitting());
}

TEST_F(ToolFeedbackViewsTest, WaterEffectPlaysWhileTheToolWorks) {
    ExpectParticlesFollowWorking<ToolWaterEffect>(scene);
}

TEST_F(ToolFeedbackViewsTest, WorkingParticlesPlayWhileTheToolWorks) {
    ExpectParticlesFollowWorking<ToolWorkingParticleSystemController>(scene);
}

TEST_F(ToolFeedbackViewsTest, ToolsSetGivesEachIssueItsRecordAndNothingForOthers) {
    // The index is the issue's number; number 0 has no tool and so no record.
    const ToolsConfig* expected[] = {nullptr,
                                     set.drillConfig,
                                     set.fillerConfig,
                                     set.extractorConfig,
                                     set.goldenerConfig,
                                     set.bracesInserterConfig,
                                     set.engraverConfig,
                                     set.sharpenerConfig,
                                     set.destructionConfig,
                                     set.suctionConfig};
    for (int n = 0; n < 10; ++n) EXPECT_EQ(set.GetConfigForTool(static_cast<Issue>(n)), expected[n]) << n;
    // Numbers just past either end of the table give null as well, instead of reading outside it.
    EXPECT_EQ(set.GetConfigForTool(static_cast<Issue>(10)), nullptr);
    EXPECT_EQ(set.GetConfigForTool(static_cast<Issue>(-1)), nullptr);
}

TEST_F(ToolFeedbackViewsTest, InstallerBindsItsSetAndLogsWithoutOne) {
    ToolsInstaller installer;
    installer.assetName = "Empty";
    Container empty;
    installer.InstallBindings(empty);
    EXPECT_FALSE(empty.HasBinding<ToolsSetConfig>());
    EXPECT_TRUE(harness.log().Contains("ToolsInstaller Empty: no config to bind"));
    // The same installer now has a set, so a second, fresh container shows the binding without
    // traces of the first call.
    installer.config = &set;
    Container container;
    installer.InstallBindings(container);
    EXPECT_EQ(container.Resolve<ToolsSetConfig>(), &set);
}

// The shipped tool records, read through their installer as the game reads them.
TEST_F(ToolFeedbackViewsTest, ToolRecordFilesGiveEveryIssueAFreshRecordThroughTheInstaller) {
    AssetDatabase database;
    database.RegisterType<ToolsConfig>("ToolsConfig");
    database.RegisterType<ToolsSetConfig>("ToolsSetConfig");
    database.RegisterType<ToolsInstaller>("ToolsInstaller");
    const std::string root = MOLAR_CONTENT_DIR;
    std::string error;
    // The files go from the records to the set that points to them, and then to the installer that
    // points to the set.
    for (const char* file :
         {"/tools/ToolsConfig.json", "/tools/ToolsSetConfig.json", "/installers/ToolsInstaller.json"})
        ASSERT_TRUE(database.LoadFile(root + file, root, &error)) << error;
    Container bound;
    database.Find<ToolsInstaller>("ToolsInstaller")->InstallBindings(bound);
    const ToolsSetConfig* shipped = bound.Resolve<ToolsSetConfig>();
    ASSERT_NE(shipped, nullptr);
    // Holds addresses, so two issues sharing one record would leave fewer than nine entries.
    std::set<const ToolsConfig*> distinct;
    for (int n = 1; n <= 9; ++n) {
        const ToolsConfig* record = shipped->GetConfigForTool(static_cast<Issue>(n));
        ASSERT_NE(record, nullptr) << n;
        distinct.insert(record);
        // The mover reports its position as a share of the range between the bounds, and a bound
        // of zero would leave no range to divide by.
        EXPECT_GT(record->horizontalBounds, 0);
        EXPECT_GT(record->verticalBounds, 0);
    }
    EXPECT_EQ(distinct.size(), 9u);
}

}  // namespace
