/*
 * Checks how failed lookups are reported and how the treatable issue kinds are derived from
 * content. The lookup tests first make a successful request and expect a silent log, then repeat
 * it with a wrong name or path and expect null plus an error that names what was sought. The last
 * test writes a small content folder, loads it into its own database and asks the main scene which
 * kinds it can treat.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/GameContent.h"
#include "content/MainScene.h"
#include "platform/content/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "support/GameHarness.h"
#include "game/ToothIssueDefinition.h"

namespace {

// Matches a part of the line's text, and errors only: the same words logged as a warning do not
// count.
bool Logged(const LogCapture& log, const std::string& text) {
    for (const LogLine& line : log.lines()) {
        if (line.level == LogLevel::Error && line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST(MainSceneLookups, AResourceLookedUpByANameNothingHasIsLoggedWithItsKindAndName) {
    GameHarness harness;
    Resources::Register("LookupTestTemplate", [](GameObject&) {});
    Resources::Add<Sprite>("LookupTestSprite", std::make_unique<Sprite>("LookupTestSprite"));
    LogCapture log;
    EXPECT_NE(Resources::LoadRequired("LookupTestTemplate"), nullptr);
    EXPECT_NE(Resources::FindRequired<Sprite>("LookupTestSprite", "sprite"), nullptr);
    // Has to come before the failing lookups, which add lines to the same capture.
    EXPECT_TRUE(log.lines().empty());
    // One letter short of a registered name, so a lookup that accepted prefixes would be caught.
    EXPECT_EQ(Resources::LoadRequired("LookupTestTemplat"), nullptr);
    EXPECT_EQ(Resources::FindRequired<Sprite>("LookupTestSprit", "sprite"), nullptr);
    EXPECT_TRUE(Logged(log, "Resources: no template named \"LookupTestTemplat\""));
    EXPECT_TRUE(Logged(log, "Resources: no sprite named \"LookupTestSprit\""));
}

TEST(MainSceneLookups, AChildLookedUpByAPathItDoesNotHaveIsLoggedWithTheObjectAndThePath) {
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& window = scene.CreateGameObject("FinishWindow");
    GameObject& panel = scene.CreateGameObject("Panel", &window.transform());
    scene.CreateGameObject("RewardSlot", &panel.transform());
    LogCapture log;
    // The path starts below the window, so the window's own name is not part of it.
    EXPECT_NE(window.transform().FindRequired("Panel/RewardSlot"), nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(window.transform().FindRequired("Panel/NativeAdSlot"), nullptr);
    EXPECT_TRUE(Logged(log, "FinishWindow: no child at \"Panel/NativeAdSlot\""));
}

// The kinds come from the installers present, not from a list kept beside them.
TEST(MainSceneTreatable, AKindIsTreatableExactlyWhenItsTreatmentInstallerIsAmongTheScenes) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "molar-treatable-test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "installers.json")
        << R"({"type": "DecayInstaller", "assets": {"DecayInstaller": {}}})";
    AssetDatabase assets;
    // The types are registered before loading so that the record's type name can be resolved.
    GameContent::RegisterTypes(assets);
    std::string error;
    ASSERT_TRUE(assets.LoadDirectory(dir, &error)) << error;
    // The records are already in memory, so the queries below do not need the folder.
    std::filesystem::remove_all(dir);

    const TreatableIssues treatable = MainScene::Treatable(assets);
    // The decay installer stands for the Plaque kind; the two names do not match.
    EXPECT_TRUE(treatable.Contains(ToothIssueDefinition::Plaque));
    EXPECT_FALSE(treatable.Contains(ToothIssueDefinition::Caries));
    // The exact text shows that no further kind slipped in beside the one installer.
    EXPECT_EQ(treatable.Describe(), "Plaque");
}

}  // namespace
