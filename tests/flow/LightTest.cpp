/*
 * Follows a light setting from a feature flag to the rendered scene. LightInstaller picks one of
 * two LightConfig records by the flag and binds it into a container; LightController, injected
 * from the scene's container, copies that record into the Light and the global ambient colour. The
 * tests cover the choice, a missing record, a missing binding and finally the content files.
 * Bindings have to be installed before the construction scope closes, since that is when the
 * controller is injected.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "flow/LightConfig.h"
#include "flow/LightController.h"
#include "flow/LightInstaller.h"
#include "game/FeaturesListConfig.h"
#include "platform/content/AssetDatabase.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"

namespace {

// Serves both as the name in the feature list and as the key of the stored override.
constexpr const char* flag = "toned_down_lightning";

class LightTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The ambient colour is static and outlives a test, so it is reset here and again in
        // TearDown; the test without a record depends on starting from the default.
        RenderSettings::Reset();
        normal.assetName = "LightConfig";
        normal.intensity = 1.1f;
        normal.ambient = Color(0.84f, 0.82f, 0.78f, 1);
        tonedDown.assetName = "LightConfig_TonedDown";
        tonedDown.intensity = 0.8f;
        tonedDown.ambient = Color(0.55f, 0.55f, 0.55f, 1);
        installer.assetName = "LightInstaller";
        installer.featureConfig = &features;
        installer.config = &normal;
        installer.config_tonedDown = &tonedDown;
    }
    void TearDown() override { RenderSettings::Reset(); }

    LightConfig normal;
    LightConfig tonedDown;
    FeaturesListConfig features;
    LightInstaller installer;
    // Declared before harness and so destroyed after it, which keeps the container and the records
    // alive while the scene is torn down.
    Container container;
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
};

TEST_F(LightTest, InstallerBindsTheTonedDownRecordExactlyWhenItsFlagIsOn) {
    // An empty stored means no saved value at all, which differs from a stored 0: with the flag
    // listed on, the former gives the toned-down record and the latter the normal one.
    struct Case {
        const char* name;
        bool listed;
        std::optional<int> stored;
        bool withFlags;
        bool tonedDown;
    };
    // In the last row both the list entry and the stored 1 say on, yet the normal record is
    // expected, because without a feature list the stored value does not count.
    const Case cases[] = {
        {"flag listed off", false, std::nullopt, true, false},
        {"flag listed on", true, std::nullopt, true, true},
        {"stored 1 overrides the list", false, 1, true, true},
        {"stored 0 overrides the list", true, 0, true, false},
        {"stored 2 is not on", false, 2, true, false},
        {"no feature list", true, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        features.featuresList = {FeaturesDefinitions(flag, c.listed)};
        // Clears the value saved by the previous row, which would otherwise override this row's
        // list entry.
        Prefs::DeleteKey(flag);
        if (c.stored) Prefs::SetInt(flag, *c.stored);
        installer.featureConfig = c.withFlags ? &features : nullptr;
        // A new container for each row, so the resolved record can only come from this row's
        // install.
        Container bound;
        installer.InstallBindings(bound);
        // Compares addresses: the container must hand out the very record the installer points to,
        // not an equal copy.
        EXPECT_EQ(bound.Resolve<LightConfig>(), c.tonedDown ? &tonedDown : &normal);
    }
}

// The normal record is still set here, so the empty binding shows that the installer does not fall
// back to it when the chosen one is null.
TEST_F(LightTest, InstallerMissingTheChosenRecordLogsAndBindsNothing) {
    LogCapture capture;
    Prefs::SetInt(flag, 1);
    installer.config_tonedDown = nullptr;
    installer.InstallBindings(container);
    EXPECT_FALSE(container.HasBinding<LightConfig>());
    EXPECT_TRUE(capture.Contains("LightInstaller LightInstaller: no config_tonedDown to bind"));
}

TEST_F(LightTest, ControllerSetsTheLightAndAmbientFromTheBoundRecordBeforeTheFirstFrame) {
    // The fixture adds nothing to the feature list, so the stored 1 alone selects the toned-down
    // record.
    Prefs::SetInt(flag, 1);
    installer.InstallBindings(container);
    scene.SetContainer(&container);
    // Declared outside the block because the scope must close, and inject the controller, before
    // the light is checked.
    Light* light = nullptr;
    {
        ConstructionScope construction(scene);
        GameObject& object = scene.CreateGameObject("Directional Light");
        light = &object.AddComponent<Light>();
        object.AddComponent<LightController>();
    }
    harness.Step();
    EXPECT_FLOAT_EQ(light->intensity, 0.8f);
    EXPECT_EQ(RenderSettings::ambientLight, tonedDown.ambient);

    // Once per load: later changes of the light are left alone.
    light->intensity = 3;
    // A controller that wrote on every frame would bring the intensity back from 3 to 0.8.
    harness.Step();
    EXPECT_FLOAT_EQ(light->intensity, 3);
}

TEST_F(LightTest, ControllerWithoutARecordLogsAndLeavesTheLightAlone) {
    LogCapture capture;
    // The container is attached but InstallBindings is never called, so the controller finds no
    // record in it.
    scene.SetContainer(&container);
    Light* light = nullptr;
    {
        ConstructionScope construction(scene);
        GameObject& object = scene.CreateGameObject("Light");
        light = &object.AddComponent<Light>();
        object.AddComponent<LightController>();
    }
    harness.Step();
    // These are the defaults, an intensity of 1 for a new Light and the ambient colour left by
    // Reset, so any write by the controller would show.
    EXPECT_FLOAT_EQ(light->intensity, 1);
    EXPECT_EQ(RenderSettings::ambientLight, Color(0.2f, 0.2f, 0.2f, 1));
    EXPECT_TRUE(capture.Contains("LightController Light: no LightConfig bound"));
}

TEST_F(LightTest, ShippedInstallerChoosesTheShippedRecordsByTheStoredFlag) {
    AssetDatabase database;
    // Types are registered before loading, so that the database knows them when the files name
    // them.
    database.RegisterType<FeaturesListConfig>("FeaturesListConfig");
    database.RegisterType<LightConfig>("LightConfig");
    database.RegisterType<LightInstaller>("LightInstaller");
    const std::string root = MOLAR_CONTENT_DIR;
    std::string error;
    for (const char* file :
         {"/features/Features.json", "/flow/LightConfig.json", "/installers/LightInstaller.json"}) {
        ASSERT_TRUE(database.LoadFile(root + file, root, &error)) << error;
    }
    LightInstaller* shipped = database.Find<LightInstaller>("LightInstaller");
    ASSERT_NE(shipped, nullptr);
    const LightConfig* regular = database.Find<LightConfig>("LightConfig");
    const LightConfig* dim = database.Find<LightConfig>("LightConfig_TonedDown");
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(dim, nullptr);
    // Only the order of the two records is checked, so their values can be tuned freely as long as
    // the toned-down one stays dimmer in both light and ambient.
    EXPECT_LT(dim->intensity, regular->intensity);
    EXPECT_LT(dim->ambient.grayscale(), regular->ambient.grayscale());

    // With nothing stored, the shipped list decides, so this expects the flag not to be on there.
    // The same installer then fills a second container once 1 is stored, showing that the choice
    // is made anew at each install.
    Container before;
    shipped->InstallBindings(before);
    EXPECT_EQ(before.Resolve<LightConfig>(), regular);
    Prefs::SetInt(flag, 1);
    Container after;
    shipped->InstallBindings(after);
    EXPECT_EQ(after.Resolve<LightConfig>(), dim);
}

}  // namespace
