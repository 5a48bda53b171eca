#pragma once

class AssetDatabase;
class Scene;

// The gameplay scene: its context with the installers, the registry for late components, and the stage
// loop.
class MainScene {
public:
    // The installers its context runs, by asset name; content that lacks one does not load.
    static constexpr const char* installerNames[] = {
        "FeaturesListInstaller", "StagesInstaller", "TeethInstaller",  "FacesInstaller",
        "ClientsInstaller",      "StressInstaller", "CameraInstaller", "LightInstaller",
        "DecayInstaller",        "HoleInstaller",   "ToolsInstaller",  "GoldInstaller",
        "SkinsInstaller",
    };

    // The text table the labels read, content/text/Texts.txt.
    static constexpr const char* textTableName = "Texts";

    static void Build(Scene& scene, const AssetDatabase& assets);
};
