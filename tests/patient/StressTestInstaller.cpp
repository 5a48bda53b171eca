/*
 * Checks which of two stress records StressInstaller binds, depending on the more_fail feature.
 * The flag comes from the feature list, and a value stored in Prefs takes precedence over it; the
 * installer then binds the normal or the harsher record. The first tests use records made in place
 * and compare pointers, so it is clear which object was bound. The last one loads the shipped
 * content and checks that its records are linked and ordered sensibly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/ContentResources.h"
#include "game/FeaturesListConfig.h"
#include "patient/StressConfig.h"
#include "patient/StressInstaller.h"
#include "platform/content/AssetDatabase.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "support/GameHarness.h"

namespace {

struct MoreFailCase {
    const char* label;
    bool listed;      // the flag list carries "more_fail" enabled
    int stored;       // -1: nothing stored under "more_fail"
    bool highStress;  // the harsher record is bound
};

// Each run starts with a new harness and an empty container, so that one case binds nothing that
// another can see.
class StressInstallerChoiceTest : public ::testing::TestWithParam<MoreFailCase> {
protected:
    GameHarness harness;
    StressConfig normal;
    StressConfig harsh;
    FeaturesListConfig features;
    StressInstaller installer;
    Container container;
};

TEST_P(StressInstallerChoiceTest, BindsTheHarsherRecordExactlyWhenMoreFailIsOn) {
    const MoreFailCase c = GetParam();
    // The other feature is on in each case, so an installer that looked at the wrong entry would
    // pick the harsher record even where more_fail is off.
    features.featuresList = {{"teeth_destruction", true}, {"more_fail", c.listed}};
    // A stored 0 is a real value that turns a listed feature off, so it has to differ from nothing
    // stored, which is written as -1 in the cases.
    if (c.stored >= 0) Prefs::SetInt("more_fail", c.stored);
    installer.config = &normal;
    installer.config_highStress = &harsh;
    installer.featuresConfig = &features;
    // Checks the flag itself first, so a failure further down points at the installer's choice and
    // not at the reading of the flag.
    ASSERT_EQ(features.IsFeatureEnabled("more_fail"), c.highStress);
    installer.InstallBindings(container);
    EXPECT_EQ(container.Resolve<StressConfig>(), c.highStress ? &harsh : &normal);
}

// The last case stores 2: a value other than 0 is not enough to turn the feature on.
INSTANTIATE_TEST_SUITE_P(Flags, StressInstallerChoiceTest,
                         ::testing::Values(MoreFailCase{"Off", false, -1, false},
                                           MoreFailCase{"Listed", true, -1, true},
                                           MoreFailCase{"StoredOn", false, 1, true},
                                           MoreFailCase{"StoredOffOverridesList", true, 0, false},
                                           MoreFailCase{"StoredOtherValueReadsOff", false, 2, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(StressInstallerTest, WithoutAFlagListTheNormalRecordIsBound) {
    GameHarness harness;
    // The stored 1 would turn the feature on if there were a list to ask. With featuresConfig
    // unset the installer must stay with the normal record.
    Prefs::SetInt("more_fail", 1);
    StressConfig normal;
    StressInstaller installer;
    installer.config = &normal;
    Container container;
    installer.InstallBindings(container);
    EXPECT_EQ(container.Resolve<StressConfig>(), &normal);
}

TEST(StressInstallerTest, AMissingChosenRecordIsLoggedAndNothingIsBound) {
    GameHarness harness;
    LogCapture capture;
    // Turns the feature on while config_highStress stays unset. The installer must not fall back
    // to the normal record, although that one is present.
    Prefs::SetInt("more_fail", 1);
    StressConfig normal;
    FeaturesListConfig features;
    StressInstaller installer;
    installer.assetName = "StressInstaller";
    installer.config = &normal;
    installer.featuresConfig = &features;
    Container container;
    installer.InstallBindings(container);
    EXPECT_FALSE(container.HasBinding<StressConfig>());
    // The name appears twice because the message gives the installer's type and then its
    // assetName, which is set to the same word above.
    EXPECT_TRUE(capture.Contains(
        "StressInstaller StressInstaller: the chosen StressConfig is missing; nothing bound"));
}

TEST(StressContentTest, ShippedInstallerHoldsBothRecordsAndTheHarsherOneFailsSooner) {
    // The records name the emoji sprites that the game's content registers.
    ContentResources::Register();
    const std::filesystem::path root = MOLAR_CONTENT_DIR;
    AssetDatabase database;
    database.RegisterType<FeaturesListConfig>("FeaturesListConfig");
    database.RegisterType<StressConfig>("StressConfig");
    database.RegisterType<StressInstaller>("StressInstaller");
    std::string error;
    // The installer comes last, after the records it refers to.
    for (const char* file :
         {"features/Features.json", "patient/StressConfig.json", "installers/StressInstaller.json"}) {
        ASSERT_TRUE(database.LoadFile(root / file, root, &error)) << error;
    }
    auto* installer = database.Find<StressInstaller>("StressInstaller");
    ASSERT_NE(installer, nullptr);
    ASSERT_EQ(installer->config, database.Find<StressConfig>("StressConfig"));
    ASSERT_EQ(installer->config_highStress, database.Find<StressConfig>("StressConfig_HighStress"));
    EXPECT_EQ(installer->featuresConfig, database.Find<FeaturesListConfig>("Features"));
    // The comparisons above would also hold if both sides were null, so the records are checked
    // for null before they are used.
    ASSERT_NE(installer->config, nullptr);
    ASSERT_NE(installer->config_highStress, nullptr);

    // Time to failure on a stage of stress 1: a limit of 1.1 with a rise of 0.2 a second gives 5.5
    // seconds.
    auto secondsToFail = [](const StressConfig& c) { return c.stressLimit / c.stressIncreaseSpeed; };
    EXPECT_LT(secondsToFail(*installer->config_highStress), secondsToFail(*installer->config));
    for (const StressConfig* c : {installer->config, installer->config_highStress}) {
        EXPECT_LT(c->smallStressValue, c->mediumStressValue) << c->assetName;
        EXPECT_LE(c->mediumStressValue, 1.0f) << c->assetName;
        // The reported level is capped at 1, so a limit above 1 leaves the bar full for a moment
        // before the failure. A limit of 1 or less would fail the stage with no such pause.
        EXPECT_GT(c->stressLimit, 1.0f) << c->assetName;
    }
}

}  // namespace
