#include "content/MainScene.h"

#include "content/GameContent.h"
#include "content/UiBuilder.h"
#include "flow/BonusLevelLabel.h"
#include "flow/CameraController.h"
#include "flow/CurrentStageLabel.h"
#include "flow/GameplayWindow.h"
#include "flow/InjectMrg.h"
#include "flow/LightController.h"
#include "flow/MainMenuWindow.h"
#include "flow/RestartButton.h"
#include "flow/StagesController.h"
#include "flow/StartGameButton.h"
#include "flow/TouchBlock.h"
#include "flow/Window.h"
#include "patient/ClientsController.h"
#include "patient/ClientsSpawner.h"
#include "patient/FacesController.h"
#include "patient/HighStressTip.h"
#include "patient/StressAlertBlinkController.h"
#include "patient/StressBarController.h"
#include "patient/StressController.h"
#include "patient/StressEmojiController.h"
#include "patient/StressWidgetController.h"
#include "platform/content/AssetDatabase.h"
#include "platform/di/Installer.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/di/SceneContext.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "teeth/TeethController.h"
#include "teeth/TeethStartupAnimationController.h"

namespace {

const Color ink{0.16f, 0.2f, 0.3f, 1};
const Color mint{0.3f, 0.8f, 0.72f, 1};
const Color coral{0.98f, 0.45f, 0.42f, 1};
const Color panel{1, 1, 1, 0.85f};

// A window starts closed: invisible and letting touches through until it opens.
GameObject& WindowObject(GameObject& canvas, std::string name) {
    RectTransform& rect = UiBuilder::Stretch(canvas, std::move(name));
    auto& group = rect.gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    rect.gameObject().AddComponent<Window>();
    return rect.gameObject();
}

RectTransform& LabelledButton(GameObject& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                              const Color& color, std::string label, int fontSize) {
    RectTransform& rect = UiBuilder::Element(parent, std::move(name), anchor, position, size);
    UiBuilder::AddImage(rect, color);
    rect.gameObject().AddComponent<Button>();
    UiBuilder::AddText(UiBuilder::Stretch(rect.gameObject(), "Label"), std::move(label), fontSize, Color::white);
    return rect;
}

void BuildWorld(Scene& scene) {
    GameObject& light = scene.CreateGameObject("Light");
    light.transform().SetRotation(Quaternion::Euler(40, -20, 0));
    light.AddComponent<Light>();
    light.AddComponent<LightController>();

    // The rig turns about the mouth; the camera sits in front of it, looking in.
    GameObject& rig = scene.CreateGameObject("CameraRig");
    rig.AddComponent<CameraController>();
    GameObject& cameraObject = scene.CreateGameObject("MainCamera", &rig.transform());
    cameraObject.transform().SetLocalPosition({0, 0, -0.6f});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.isMain = true;
    camera.fieldOfView = 60;
    camera.nearClipPlane = 0.01f;
    camera.farClipPlane = 50;

    // The faces come first: a stage without a client gets one from them before the bodies are chosen.
    GameObject& mouth = scene.CreateGameObject("Mouth");
    mouth.AddComponent<TeethStartupAnimationController>();
    scene.CreateGameObject("Faces", &mouth.transform()).AddComponent<FacesController>();
    scene.CreateGameObject("Teeth", &mouth.transform()).AddComponent<TeethController>();

    scene.CreateGameObject("Clients").AddComponent<ClientsController>();
    GameObject& chair = scene.CreateGameObject("ChairClient");
    chair.transform().SetLocalPosition({0, -0.35f, 0.4f});
    chair.AddComponent<ClientsSpawner>().isMainMenu = true;
    GameObject& meter = scene.CreateGameObject("StressMeterClient", &cameraObject.transform());
    meter.transform().SetLocalPosition({0.13f, 0.24f, 0.35f});
    meter.transform().SetLocalScale({0.05f, 0.05f, 0.05f});
    auto& meterSpawner = meter.AddComponent<ClientsSpawner>();
    meterSpawner.isMainMenu = false;
    meterSpawner.isStressMeter = true;

    scene.CreateGameObject("Stress").AddComponent<StressController>();
}

void BuildMainMenu(GameObject& canvas) {
    GameObject& menu = WindowObject(canvas, "MainMenu");
    menu.AddComponent<MainMenuWindow>();

    RectTransform& stage = UiBuilder::Element(menu, "StageLabel", {0.5f, 1}, {0, -220}, {800, 140});
    UiBuilder::AddText(stage, "关卡 1", 96, ink);
    stage.gameObject().AddComponent<CurrentStageLabel>();

    RectTransform& bonus = UiBuilder::Element(menu, "BonusLevelLabel", {0.5f, 1}, {0, -360}, {700, 110});
    UiBuilder::AddText(bonus, "奖励关卡", 72, coral);
    bonus.gameObject().AddComponent<BonusLevelLabel>();

    RectTransform& start = LabelledButton(menu, "StartGameButton", {0.5f, 0}, {0, 320}, {640, 190}, mint, "开始", 88);
    start.gameObject().AddComponent<StartGameButton>();
}

void BuildGameplay(GameObject& canvas) {
    GameObject& hud = WindowObject(canvas, "Gameplay");
    hud.AddComponent<GameplayWindow>();

    RectTransform& stage = UiBuilder::Element(hud, "StageLabel", {0.5f, 1}, {0, -120}, {600, 100});
    UiBuilder::AddText(stage, "关卡 1", 64, ink);
    stage.gameObject().AddComponent<CurrentStageLabel>();

    RectTransform& restart = LabelledButton(hud, "RestartButton", {0, 1}, {120, -120}, {150, 150}, coral, "↺", 80);
    restart.gameObject().AddComponent<RestartButton>();

    RectTransform& widget = UiBuilder::Element(hud, "StressWidget", {0.5f, 1}, {0, -260}, {760, 90});
    widget.gameObject().AddComponent<CanvasGroup>();
    widget.gameObject().AddComponent<StressWidgetController>();
    UiBuilder::AddImage(UiBuilder::Stretch(widget.gameObject(), "StressBarBack"), panel, false);
    RectTransform& bar = UiBuilder::Stretch(widget.gameObject(), "StressBar");
    Image& fill = UiBuilder::AddImage(bar, mint, false);
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    bar.gameObject().AddComponent<StressBarController>();
    RectTransform& emoji = UiBuilder::Element(widget.gameObject(), "StressEmoji", {0, 0.5f}, {-60, 0}, {120, 120});
    UiBuilder::AddImage(emoji, Color::white, false);
    emoji.gameObject().AddComponent<StressEmojiController>();

    RectTransform& alert = UiBuilder::Stretch(hud, "StressAlert");
    UiBuilder::AddImage(alert, Color(1, 1, 1, 0), false);
    alert.gameObject().AddComponent<StressAlertBlinkController>();

    RectTransform& tipRoot = UiBuilder::Element(hud, "HighStressTip", {0.5f, 1}, {0, -400}, {800, 110});
    auto& tip = tipRoot.gameObject().AddComponent<HighStressTip>();
    RectTransform& tipText = UiBuilder::Stretch(tipRoot.gameObject(), "Tip");
    UiBuilder::AddImage(tipText, coral, false);
    UiBuilder::AddText(UiBuilder::Stretch(tipText.gameObject(), "Text"), "轻一点！客人紧张了", 54, Color::white);
    tip.tip = &tipText.gameObject();
}

void BuildTouchBlock(GameObject& canvas) {
    RectTransform& block = UiBuilder::Stretch(canvas, "TouchBlock");
    UiBuilder::AddImage(block, Color(0, 0, 0, 0));
    block.gameObject().AddComponent<CanvasGroup>();
    block.gameObject().AddComponent<TouchBlock>();
}

}  // namespace

void MainScene::Build(Scene& scene, const AssetDatabase& assets) {
    // The layers and which of them touch, before any collider of the scene enters the world.
    if (const auto* physics = assets.Find<PhysicsSettings>(GameContent::physicsSettingsName)) {
        Physics::ApplySettings(*physics);
    }

    auto& context = scene.CreateGameObject("SceneContext").AddComponent<SceneContext>();
    for (const char* name : installerNames) {
        context.installers.push_back(dynamic_cast<Installer*>(assets.FindAny(name)));
    }

    scene.CreateGameObject("InjectMrg").AddComponent<InjectMrg>();
    scene.CreateGameObject("StagesController").AddComponent<StagesController>();

    BuildWorld(scene);

    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    BuildMainMenu(canvas);
    BuildGameplay(canvas);
    BuildTouchBlock(canvas);
}
