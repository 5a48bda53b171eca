#pragma once

#include <filesystem>
#include <string>

#include "platform/content/AssetDatabase.h"

// The game's authored content: which record types content files may hold, loading and checking them, and
// the scenes and templates built from them.
class GameContent {
public:
    static constexpr const char* loaderSceneName = "Loader";
    static constexpr const char* mainSceneName = "Main";
    static constexpr const char* featuresInstallerName = "FeaturesListInstaller";
    static constexpr const char* stagesInstallerName = "StagesInstaller";
    static constexpr const char* physicsSettingsName = "PhysicsSettings";

    static void RegisterTypes(AssetDatabase& database);
    // Loads every content file of `dir` into the game's database and checks what loading alone cannot.
    // On failure *error is one line naming the file, the field and what was expected.
    static bool Load(const std::filesystem::path& dir, std::string* error);
    static bool Validate(const AssetDatabase& database, std::string* error);
    static AssetDatabase& assets();

    // Registers the loader and main scenes and the templates; call after Load.
    static void RegisterScenes();

    // The content folder: the one given, else the source tree's, else one next to the executable.
    static std::filesystem::path FindContentDirectory(const std::filesystem::path& given,
                                                      const std::filesystem::path& executable);
};
