#pragma once

class AssetDatabase;
class GameObject;
class Scene;

// The testers' tools of a development run: the debug console's options, the inspector of the records,
// the stored-stage button, the feature switches, and a free skip button on the heads-up display. A plain
// release run never builds them.
class DebugWidgetsBuilder {
public:
    // The record listing what the inspector shows.
    static constexpr const char* inspectorConfigName = "ScriptableInspectorConfig";
    static constexpr const char* nameWidgetTemplate = "Debug_InspectorName";
    static constexpr const char* fieldWidgetTemplate = "Debug_InspectorField";

    // `canvas` holds the gameplay window, whose display gets the skip button.
    static void Build(Scene& scene, GameObject& canvas, const AssetDatabase& assets);
};
