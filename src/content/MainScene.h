#pragma once

#include "flow/TreatableIssues.h"

class AssetDatabase;
class Scene;

// The gameplay scene: its context with the installers, the registry for late components, and the stage
// loop.
class MainScene {
public:
    // The installers its context runs, by asset name; content that lacks one does not load.
    static constexpr const char* installerNames[] = {
        "FeaturesListInstaller", "StagesInstaller",     "TeethInstaller",       "FacesInstaller",
        "ClientsInstaller",      "StressInstaller",     "CameraInstaller",      "LightInstaller",
        "DecayInstaller",        "HoleInstaller",       "ToolsInstaller",       "GoldInstaller",
        "SkinsInstaller",        "DeadToothInstaller",  "SharpeningInstaller",  "DestructionInstaller",
        "WaterInstaller",
        "EngravingInstaller",
        "BracesInstaller",
        // Sound, music and vibration.
        "SFXInstaller",          "MusicInstaller",      "HapticFeedbackInstaller",
        // The client's emoji bubbles.
        "EmojisInstaller",
        // The studio's upgrades.
        "StudioUpgradesInstaller",
        // The stage-level ad hook.
        "AdsInstaller",
        // Golden grills.
        "GoldenGrillsInstaller",
    };

    // The text table the labels read, content/text/Texts.txt.
    static constexpr const char* textTableName = "Texts";

    // The kinds whose treatment installers are among the scene's installers.
    static TreatableIssues Treatable(const AssetDatabase& assets);
    // Tells the stages installer what the scene can treat, so that it holds back the lists that would
    // stall; Build does it before the installers run.
    static void TellStagesWhatIsTreatable(const AssetDatabase& assets);

    static void Build(Scene& scene, const AssetDatabase& assets);
};
