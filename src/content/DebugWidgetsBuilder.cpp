/*
 * Adds the testers' widgets to a scene and canvas and ties them to records in the asset database.
 * The row templates are registered before the inspector is built, because its list loads them by a
 * required lookup. The inspector and the skip button go under the canvas, the other widgets
 * straight into the scene. The canvas must already have its "Gameplay" child when Build is called,
 * since the skip button is placed on it.
 */
#include "content/DebugWidgetsBuilder.h"

#include "content/UiBuilder.h"
#include "debug/DebugFeaturesToggleWindow.h"
#include "debug/DebugLevel.h"
#include "debug/DebugOptionsPanel.h"
#include "debug/ScriptableInspectorConfig.h"
#include "debug/ScriptableInspectorFieldWidget.h"
#include "debug/ScriptableInspectorList.h"
#include "debug/ScriptableInspectorNameWidget.h"
#include "debug/ScriptableInspectorWindow.h"
#include "debug/SkipLevelButtonDebug.h"
#include "game/FeaturesListConfig.h"
#include "platform/content/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace {

// A violet no screen of the game uses, so that a tester's button never passes for the game's own.
const Color debugViolet{0.55f, 0.25f, 0.75f, 1};

// Registers only what is not there yet, so a second Build keeps the row templates of the first
// instead of replacing them.
void RegisterRowTemplates() {
    if (Resources::Load(DebugWidgetsBuilder::nameWidgetTemplate) == nullptr) {
        Resources::Register(DebugWidgetsBuilder::nameWidgetTemplate,
                            [](GameObject& root) { root.AddComponent<ScriptableInspectorNameWidget>(); });
    }
    if (Resources::Load(DebugWidgetsBuilder::fieldWidgetTemplate) == nullptr) {
        Resources::Register(DebugWidgetsBuilder::fieldWidgetTemplate,
                            [](GameObject& root) { root.AddComponent<ScriptableInspectorFieldWidget>(); });
    }
}

void BuildInspector(GameObject& canvas, const AssetDatabase& assets) {
    GameObject& window = UiBuilder::WindowObject(canvas, "ScriptableInspectorWindow");
    GameObject& scrollView = window.scene().CreateGameObject("ScrollView", &window.transform());
    auto& inspector = window.AddComponent<ScriptableInspectorWindow>();
    inspector.scrollViewObject = &scrollView;
    auto& list = scrollView.scene()
                     .CreateGameObject("List", &scrollView.transform())
                     .AddComponent<ScriptableInspectorList>();
    list.scriptableInspectorConfig =
        assets.Find<ScriptableInspectorConfig>(DebugWidgetsBuilder::inspectorConfigName);
    // A missing record is only logged: the list is still created and keeps the null pointer, and
    // building goes on.
    if (list.scriptableInspectorConfig == nullptr)
        Log::Error(std::string("DebugWidgetsBuilder: no ") + DebugWidgetsBuilder::inspectorConfigName +
                   " to inspect");
    list.nameWidgetTemplate = Resources::LoadRequired(DebugWidgetsBuilder::nameWidgetTemplate);
    list.fieldWidgetTemplate = Resources::LoadRequired(DebugWidgetsBuilder::fieldWidgetTemplate);
    // The list keeps the database's address, so the database has to outlive the window.
    list.assets = &assets;
}

void BuildFeatureToggles(Scene& scene, const AssetDatabase& assets) {
    GameObject& root = scene.CreateGameObject("DebugFeaturesToggleWindow");
    auto& window = root.AddComponent<DebugFeaturesToggleWindow>();
    // As many switches as the flag list that the scene binds has entries.
    std::size_t count = 0;
    // Takes the longest list, not the sum: lists of 3 and 5 flags give 5 switches, and no list at
    // all gives none.
    for (const FeaturesListConfig* features : assets.All<FeaturesListConfig>()) {
        count = std::max(count, features->featuresList.size());
    }
    for (std::size_t k = 0; k < count; ++k) {
        GameObject& toggle = scene.CreateGameObject("FeatureToggle" + std::to_string(k), &root.transform());
        // Pushed in the order of creation, so index k in the vector is the object "FeatureToggle"
        // with the number k.
        window.featureToggles.push_back(&toggle.AddComponent<Toggle>());
    }
}

}  // namespace

void DebugWidgetsBuilder::Build(Scene& scene, GameObject& canvas, const AssetDatabase& assets) {
    RegisterRowTemplates();
    scene.CreateGameObject("DebugOptions").AddComponent<DebugOptionsPanel>();
    BuildInspector(canvas, assets);
    scene.CreateGameObject("DebugLevel").AddComponent<DebugLevel>();
    BuildFeatureToggles(scene, assets);

    Transform* hud = canvas.transform().Find("Gameplay");
    // The skip button comes last, so a canvas without this window costs the testers that button
    // alone; everything above is already built.
    if (hud == nullptr) {
        Log::Error("DebugWidgetsBuilder: no gameplay window for the free skip button");
        return;
    }
    // Under the restart button, between the client's mood badge and its emoji bubbles: clear of the HUD
    // and of the mouth.
    RectTransform& skip = UiBuilder::LabelledButton(hud->gameObject(), "SkipLevelButtonDebug", {0, 1},
                                                    {110, -420}, {180, 80}, debugViolet, "SKIP", 40);
    skip.gameObject().AddComponent<SkipLevelButtonDebug>();
}
