/*
 * Holds the game's records in one shared database: it teaches the database the config and
 * installer types, fills it from a content folder, checks the result and registers the two scenes.
 * Loading replaces the records of the same database that the main scene is later built from, so a
 * successful load has to come before that scene is built. Validation covers what the scene depends
 * on: its installers, the physics settings and non-empty stage lists. A folder that loads but
 * fails these checks leaves the database cleared.
 */
#include "content/GameContent.h"

#include "content/ContentResources.h"
#include "content/LoaderScene.h"
#include "content/MainScene.h"
#include "debug/ScriptableInspectorConfig.h"
#include "economy/GoldConfig.h"
#include "economy/GoldInstaller.h"
#include "economy/SkinsConfig.h"
#include "economy/SkinsInstaller.h"
#include "economy/StudioUpgradesConfig.h"
#include "economy/StudioUpgradesInstaller.h"
#include "flow/CameraConfig.h"
#include "flow/CameraInstaller.h"
#include "flow/FeaturesListInstaller.h"
#include "flow/LightConfig.h"
#include "flow/LightInstaller.h"
#include "flow/StagesInstaller.h"
#include "game/ClientConfig.h"
#include "game/FeaturesListConfig.h"
#include "game/StageConfig.h"
#include "monetization/AdsConfig.h"
#include "monetization/AdsInstaller.h"
#include "patient/ClientsInstaller.h"
#include "patient/EmojisConfig.h"
#include "patient/EmojisInstaller.h"
#include "patient/FacesConfig.h"
#include "patient/FacesInstaller.h"
#include "patient/StressConfig.h"
#include "patient/StressInstaller.h"
#include "platform/di/Installer.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/scene/SceneManager.h"
#include "settings/HapticFeedbackConfig.h"
#include "settings/HapticFeedbackInstaller.h"
#include "settings/MusicConfig.h"
#include "settings/MusicInstaller.h"
#include "settings/SFXConfig.h"
#include "settings/SFXInstaller.h"
#include "teeth/TeethConfig.h"
#include "teeth/TeethInstaller.h"
#include "tools/ToolsConfig.h"
#include "tools/ToolsInstaller.h"
#include "tools/ToolsSetConfig.h"
#include "treatments/braces/BracesConfig.h"
#include "treatments/braces/BracesInstaller.h"
#include "treatments/caries/HoleConfig.h"
#include "treatments/caries/HoleInstaller.h"
#include "treatments/deadtooth/DeadToothConfig.h"
#include "treatments/deadtooth/DeadToothInstaller.h"
#include "treatments/destruction/DestructionConfig.h"
#include "treatments/destruction/DestructionInstaller.h"
#include "treatments/engraving/EngravingConfig.h"
#include "treatments/engraving/EngravingInstaller.h"
#include "treatments/grills/GoldenGrillsConfig.h"
#include "treatments/grills/GoldenGrillsInstaller.h"
#include "treatments/plaque/DecayConfig.h"
#include "treatments/plaque/DecayInstaller.h"
#include "treatments/sharpening/SharpeningConfig.h"
#include "treatments/sharpening/SharpeningInstaller.h"
#include "treatments/water/WaterConfig.h"
#include "treatments/water/WaterInstaller.h"

// A relative default would be looked up in the working directory, where any "content" folder would
// replace the game's own.
#ifndef MOLAR_CONTENT_DIR
#error "MOLAR_CONTENT_DIR must name the build tree's content folder"
#endif

// Ties each type to the name it is registered under. The name is a separate string, so renaming a
// class does not change it. Called once, when the database is first created.
void GameContent::RegisterTypes(AssetDatabase& database) {
    database.RegisterType<FeaturesListConfig>("FeaturesListConfig");
    database.RegisterType<FeaturesListInstaller>("FeaturesListInstaller");
    database.RegisterType<StagesInstaller>("StagesInstaller");
    database.RegisterType<StageConfig>("StageConfig");
    database.RegisterType<PhysicsSettings>("PhysicsSettings");
    database.RegisterType<CameraConfig>("CameraConfig");
    database.RegisterType<CameraInstaller>("CameraInstaller");
    database.RegisterType<LightConfig>("LightConfig");
    database.RegisterType<LightInstaller>("LightInstaller");
    database.RegisterType<ClientConfig>("ClientConfig");
    database.RegisterType<ClientsInstaller>("ClientsInstaller");
    database.RegisterType<FacesConfig>("FacesConfig");
    database.RegisterType<FacesInstaller>("FacesInstaller");
    database.RegisterType<StressConfig>("StressConfig");
    database.RegisterType<StressInstaller>("StressInstaller");
    database.RegisterType<EmojisConfig>("EmojisConfig");
    database.RegisterType<EmojisInstaller>("EmojisInstaller");
    database.RegisterType<TeethConfig>("TeethConfig");
    database.RegisterType<TeethInstaller>("TeethInstaller");
    database.RegisterType<ToolsConfig>("ToolsConfig");
    database.RegisterType<ToolsSetConfig>("ToolsSetConfig");
    database.RegisterType<ToolsInstaller>("ToolsInstaller");
    database.RegisterType<DecayConfig>("DecayConfig");
    database.RegisterType<DecayInstaller>("DecayInstaller");
    database.RegisterType<HoleConfig>("HoleConfig");
    database.RegisterType<HoleInstaller>("HoleInstaller");
    database.RegisterType<DeadToothConfig>("DeadToothConfig");
    database.RegisterType<DeadToothInstaller>("DeadToothInstaller");
    database.RegisterType<SharpeningConfig>("SharpeningConfig");
    database.RegisterType<SharpeningInstaller>("SharpeningInstaller");
    database.RegisterType<DestructionConfig>("DestructionConfig");
    database.RegisterType<DestructionInstaller>("DestructionInstaller");
    database.RegisterType<WaterConfig>("WaterConfig");
    database.RegisterType<WaterInstaller>("WaterInstaller");
    database.RegisterType<EngravingConfig>("EngravingConfig");
    database.RegisterType<EngravingInstaller>("EngravingInstaller");
    database.RegisterType<BracesConfig>("BracesConfig");
    database.RegisterType<BracesInstaller>("BracesInstaller");
    database.RegisterType<GoldenGrillsConfig>("GoldenGrillsConfig");
    database.RegisterType<GoldenGrillsInstaller>("GoldenGrillsInstaller");
    database.RegisterType<GoldConfig>("GoldConfig");
    database.RegisterType<GoldInstaller>("GoldInstaller");
    database.RegisterType<SkinsConfig>("SkinsConfig");
    database.RegisterType<SkinsInstaller>("SkinsInstaller");
    database.RegisterType<StudioUpgradesConfig>("StudioUpgradesConfig");
    database.RegisterType<StudioUpgradesInstaller>("StudioUpgradesInstaller");
    database.RegisterType<SFXConfig>("SFXConfig");
    database.RegisterType<SFXInstaller>("SFXInstaller");
    database.RegisterType<MusicConfig>("MusicConfig");
    database.RegisterType<MusicInstaller>("MusicInstaller");
    database.RegisterType<HapticFeedbackConfig>("HapticFeedbackConfig");
    database.RegisterType<HapticFeedbackInstaller>("HapticFeedbackInstaller");
    database.RegisterType<AdsConfig>("AdsConfig");
    database.RegisterType<AdsInstaller>("AdsInstaller");
    database.RegisterType<ScriptableInspectorConfig>("ScriptableInspectorConfig");
}

AssetDatabase& GameContent::assets() {
    // The record types are known once; a reload only replaces the records.
    static AssetDatabase& database = []() -> AssetDatabase& {
        // Static as well, because the lambda returns a reference that has to outlive it.
        static AssetDatabase created;
        RegisterTypes(created);
        return created;
    }();
    return database;
}

// Returns true only when the records have been both read and validated. The old records are
// dropped before the new ones are read, so a failed reload does not bring them back.
bool GameContent::Load(const std::filesystem::path& dir, std::string* error) {
    // Records name the templates, materials and sprites that code builds, so those come first.
    ContentResources::Register();
    AssetDatabase& database = assets();
    database.Clear();
    if (!database.LoadDirectory(dir, error)) return false;
    // Records can each load well and still not add up to a playable game; clearing them here keeps
    // a rejected set from being used by a later scene build.
    if (!Validate(database, error)) {
        database.Clear();
        return false;
    }
    return true;
}

// Checks stop at the first problem, so the error holds one message. The database is only read;
// clearing it after a failure is left to the caller.
bool GameContent::Validate(const AssetDatabase& database, std::string* error) {
    // Always returns false, so a check can report and give its result in one expression; a null
    // error just drops the message.
    auto fail = [error](std::string message) {
        if (error != nullptr) *error = std::move(message);
        return false;
    };
    for (const char* name : MainScene::installerNames) {
        // The cast gives null both for a missing record and for one that is not an Installer, so
        // both cases end in the same message.
        if (dynamic_cast<const Installer*>(database.FindAny(name)) == nullptr) {
            return fail(std::string("content: no installer named \"") + name + "\" for the main scene");
        }
    }
    if (database.Find<PhysicsSettings>(physicsSettingsName) == nullptr) {
        return fail(std::string("content: no PhysicsSettings named \"") + physicsSettingsName + "\"");
    }
    // Kept in a variable because its fields are walked below, which needs a non-null pointer.
    auto* stages = database.Find<StagesInstaller>(stagesInstallerName);
    if (stages == nullptr) {
        return fail(std::string("content: no StagesInstaller named \"") + stagesInstallerName + "\"");
    }
    // Whichever list the flags choose, the stage loop needs at least one stage in it.
    bool ok = true;
    // The lambda is instantiated for every field type, and the constexpr test keeps value.empty()
    // from being compiled for fields that are not stage lists. The decay is needed because value
    // is a const reference, which would never compare equal to plain StageList.
    ForEachField(*stages, [&](const char* field, const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, StageList>) {
            // Returning from the lambda does not end the walk, so ok guards the message: with two
            // empty lists the first is reported and the second is skipped.
            if (ok && value.empty()) {
                ok = fail(stages->file + ": " + stages->assetName + "." + field +
                          ": expected at least one stage");
            }
        }
    });
    return ok;
}

// The loader is handed the main scene's name. The main scene's builder asks for the database when
// it runs, not at registration, so it sees the records loaded by then.
void GameContent::RegisterScenes() {
    SceneManager::Register(loaderSceneName, [](Scene& scene) { LoaderScene::Build(scene, mainSceneName); });
    SceneManager::Register(mainSceneName, [](Scene& scene) { MainScene::Build(scene, assets()); });
}

std::filesystem::path GameContent::FindContentDirectory(const std::filesystem::path& given,
                                                        const std::filesystem::path& executable) {
    // An explicit folder wins and is returned without checking that it exists, so a wrong path
    // shows up when it is loaded rather than being silently replaced by a default.
    if (!given.empty()) return given;
    // Passing an error code picks the overload that does not throw; a path that cannot be examined
    // counts as no directory and the search moves on.
    std::error_code ignored;
    // Tried in order: the build tree's folder, then the one beside the executable, then one level
    // up. For /opt/game/bin/app the last two are /opt/game/bin/content and /opt/game/content.
    const std::filesystem::path candidates[] = {
        MOLAR_CONTENT_DIR,
        executable.parent_path() / "content",
        executable.parent_path().parent_path() / "content",
    };
    for (const auto& candidate : candidates) {
        if (std::filesystem::is_directory(candidate, ignored)) return candidate;
    }
    // None was found, so the build tree's path is returned anyway; callers must be ready for the
    // load to fail.
    return candidates[0];
}
