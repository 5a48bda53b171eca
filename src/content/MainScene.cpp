#include "content/MainScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/AdsBuilder.h"
#include "content/ClientArt.h"
#include "content/ClinicTemplate.h"
#include "content/CollectionWindowBuilder.h"
#include "content/DebugWidgetsBuilder.h"
#include "content/EmojiBubblesBuilder.h"
#include "content/EngravingTemplate.h"
#include "content/FinishWindowBuilder.h"
#include "content/GameContent.h"
#include "content/GoldViewsBuilder.h"
#include "content/GuideBuilder.h"
#include "content/HotItemWindowBuilder.h"
#include "content/OffersBuilder.h"
#include "content/OptionsWindowBuilder.h"
#include "content/QuitWindowBuilder.h"
#include "content/SettingsSwitchesBuilder.h"
#include "content/ShopWindowBuilder.h"
#include "content/StudioViewsBuilder.h"
#include "content/TaskRowBuilder.h"
#include "content/ToolTemplates.h"
#include "content/UiBuilder.h"
#include "content/UiPalette.h"
#include "economy/ChairSkinSpriteController.h"
#include "economy/GoldController.h"
#include "economy/SkinsController.h"
#include "economy/StudioUpgradesController.h"
#include "flow/BonusLevelLabel.h"
#include "flow/CameraController.h"
#include "flow/CameraInstaller.h"
#include "flow/CurrentStageLabel.h"
#include "flow/FontMrg.h"
#include "flow/GameplayWindow.h"
#include "flow/LightController.h"
#include "flow/MainMenuWindow.h"
#include "flow/RestartButton.h"
#include "flow/StagesController.h"
#include "flow/StagesInstaller.h"
#include "flow/StartGameButton.h"
#include "flow/TouchBlock.h"
#include "flow/Window.h"
#include "game/InjectMrg.h"
#include "monetization/AnalyticsController.h"
#include "monetization/DoubleGoldButton.h"
#include "monetization/TjMrg.h"
#include "monetization/UIAds.h"
#include "patient/ClientsController.h"
#include "patient/ClientsSpawner.h"
#include "patient/EmojisController.h"
#include "patient/FacesController.h"
#include "patient/HighStressTip.h"
#include "patient/StressAlertBlinkController.h"
#include "patient/StressBarController.h"
#include "patient/StressController.h"
#include "patient/StressEmojiController.h"
#include "patient/StressWidgetController.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/TextAsset.h"
#include "platform/core/Application.h"
#include "platform/di/Installer.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "settings/HapticFeedbackController.h"
#include "settings/LocalNotificationsController.h"
#include "settings/MusicController.h"
#include "settings/RateUsController.h"
#include "settings/SFXButton.h"
#include "settings/SFXController.h"
#include "tasks/TaskWidget.h"
#include "teeth/TeethController.h"
#include "teeth/TeethStartupAnimationController.h"
#include "tools/ToolActivationTimerBackground.h"
#include "tools/ToolActivationTimerImage.h"
#include "tools/ToolsController.h"
#include "tools/ToolsInstaller.h"
#include "treatments/TreatmentInstaller.h"
#include "treatments/braces/BracesInstaller.h"
#include "treatments/destruction/DestructionBlinkMaterialController.h"
#include "treatments/engraving/EngraveController.h"
#include "treatments/engraving/EngravingInstaller.h"
#include "treatments/sharpening/SharpeningBlinkingMaterialController.h"

namespace {

constexpr float barMargin = 12;
constexpr float badgeClearance = 60;

// Where the world sits, seen from the camera at (0, 0, -0.6) looking along +z.
// The open mouth a little below the middle of the screen, clear of the HUD above it.
const Vector3 mouthPosition{0, -0.08f, 0.36f};
const Vector3 cameraPosition{0, 0, -0.6f};
// The clinic with the chair client, far enough behind the mouth that the client's growth as a stage
// starts (ten times, about its seat) stays behind the face and the rest of it leaves the frame.
const Vector3 clinicPosition{0, -1.2f, 4.5f};
constexpr float clinicScale = 1.25f;
constexpr float faceTilt = 14;
// Where the tools' movers turn, in the tilted face's space: behind the front teeth, where the arches
// curve about, so that a tool's tip sweeps along them, and halfway between the jaws, so that the
// vertical position 0 parts the upper jaw from the lower. Each mover stands two units towards its
// controller's -z.
const Vector3 toolsTurningPoint{0, -0.035f, 0.076f};
constexpr float moverDistance = 2;
const Color clinicBackground{0.8f, 0.91f, 0.93f, 1};
const Color warmLight{1.0f, 0.95f, 0.87f, 1};
// The bonus ribbon: a violet that no client's face or fur shares (the bonus stages' client is orange).
const Color bonusViolet{0.46f, 0.3f, 0.86f, 1};
constexpr const char* stressEdgeSprite = "UI_StressEdge";

// The chair skin's picture goes on the chair's padding, the parts in the template's chair material.
void DressChair(Transform& chair) {
    auto& dresser = chair.gameObject().AddComponent<ChairSkinSpriteController>();
    for (MeshRenderer* renderer : chair.gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        const Material* material = renderer->sharedMaterial();
        if (material != nullptr && material->name == ClinicTemplate::chairMaterial)
            dresser.paddings.push_back(renderer);
    }
}

void BuildWorld(Scene& scene) {
    GameObject& light = scene.CreateGameObject("Light");
    light.transform().SetRotation(Quaternion::Euler(40, -20, 0));
    light.AddComponent<Light>().color = warmLight;
    light.AddComponent<LightController>();

    // The rig turns about the mouth, so that the camera swings round to the side the tool goes to; the
    // camera sits in front of it at the height of the screen's middle, looking in.
    GameObject& rig = scene.CreateGameObject("CameraRig");
    rig.transform().SetLocalPosition(mouthPosition);
    rig.AddComponent<CameraController>();
    GameObject& cameraObject = scene.CreateGameObject("MainCamera", &rig.transform());
    cameraObject.transform().SetLocalPosition(cameraPosition - mouthPosition);
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.isMain = true;
    camera.fieldOfView = 60;
    camera.nearClipPlane = 0.01f;
    camera.farClipPlane = 50;
    camera.backgroundColor = clinicBackground;

    // The faces come first: a stage without a client gets one from them before the bodies are chosen.
    // Placed before its startup animation wakes, which lifts it from here.
    GameObject& mouth = scene.CreateGameObject("Mouth");
    mouth.transform().SetLocalPosition(mouthPosition);
    mouth.AddComponent<TeethStartupAnimationController>();
    // Tipped back a little, as a client leaning back in the chair, so that the lower arch and the
    // tongue show from above.
    GameObject& faces = scene.CreateGameObject("Faces", &mouth.transform());
    faces.transform().SetLocalEulerAngles({faceTilt, 0, 0});
    faces.AddComponent<FacesController>();
    scene.CreateGameObject("Teeth", &mouth.transform()).AddComponent<TeethController>();
    // One blinking material each for every misshapen tooth and every broken part of a stage.
    scene.CreateGameObject("SharpeningBlink").AddComponent<SharpeningBlinkingMaterialController>();
    scene.CreateGameObject("DestructionBlink").AddComponent<DestructionBlinkMaterialController>();
    // Averages the accuracy of the teeth engraved in a stage.
    scene.CreateGameObject("EngraveController").AddComponent<EngraveController>();
    // The tools go with the mouth, tilted as the face is; the controller moves itself during a swap and
    // rests at its anchor's origin.
    GameObject& toolsAnchor = scene.CreateGameObject("ToolsAnchor", &mouth.transform());
    const Quaternion tilt = Quaternion::Euler(faceTilt, 0, 0);
    toolsAnchor.transform().SetLocalRotation(tilt);
    toolsAnchor.transform().SetLocalPosition(tilt * (toolsTurningPoint + Vector3(0, 0, moverDistance)));
    scene.CreateGameObject("Tools", &toolsAnchor.transform()).AddComponent<ToolsController>();
    // The cable that hangs from a tool which asks for one, at the scene's root: its links swing in world
    // space and a moving parent would drag them along.
    if (const Template* rope = Resources::LoadRequired(ToolTemplates::ropeTemplateName)) Instantiate(*rope);

    scene.CreateGameObject("Clients").AddComponent<ClientsController>();
    Transform* seat = nullptr;
    if (const Template* clinicTemplate = Resources::LoadRequired(ClinicTemplate::templateName)) {
        GameObject& clinic = Instantiate(*clinicTemplate);
        clinic.transform().SetLocalPosition(clinicPosition);
        clinic.transform().SetLocalScale(Vector3::one * clinicScale);
        seat = clinic.transform().FindRequired(ClinicTemplate::seatPath);
    }
    if (seat == nullptr) Log::Error("MainScene: no clinic chair to seat the client in");
    if (seat != nullptr) DressChair(*seat->parent());
    GameObject& chair = scene.CreateGameObject("ChairClient", seat);
    chair.AddComponent<ClientsSpawner>().isMainMenu = true;

    // The small client by the stress bar. The spawner sets its own object's scale, so the size is the
    // anchor's; the anchor slides out of view above, as the mouth does, whenever no stage is being played.
    GameObject& meterAnchor = scene.CreateGameObject("StressMeterAnchor", &cameraObject.transform());
    // Inside the view also at the narrower field of view of a working tool.
    meterAnchor.transform().SetLocalPosition({0.08f, 0.125f, 0.35f});
    meterAnchor.transform().SetLocalScale(Vector3::one * 0.022f);
    meterAnchor.AddComponent<TeethStartupAnimationController>().moveAmount = 0.3f;
    GameObject& meter = scene.CreateGameObject("StressMeterClient", &meterAnchor.transform());
    auto& meterSpawner = meter.AddComponent<ClientsSpawner>();
    meterSpawner.isMainMenu = false;
    meterSpawner.isStressMeter = true;

    scene.CreateGameObject("Stress").AddComponent<StressController>();
}

void BuildMainMenu(GameObject& canvas) {
    GameObject& menu = UiBuilder::WindowObject(canvas, "MainMenu");
    menu.AddComponent<MainMenuWindow>();

    RectTransform& stage = UiBuilder::Element(menu, "StageLabel", {0.5f, 1}, {0, -220}, {800, 140});
    UiBuilder::AddText(stage, "关卡 1", 96, UiPalette::ink);
    stage.gameObject().AddComponent<CurrentStageLabel>();

    RectTransform& start = UiBuilder::LabelledButton(menu, "StartGameButton", {0.5f, 0}, {0, 320}, {640, 190},
                                                     UiPalette::mint, "开始", 88);
    start.gameObject().AddComponent<StartGameButton>();
    start.gameObject().AddComponent<SFXButton>();

    ShopWindowBuilder::BuildOpenButton(menu);
    CollectionWindowBuilder::BuildOpenButton(menu);
    StudioViewsBuilder::BuildProgress(menu);
    // The sound switches live in the options window, which this gear opens.
    OptionsWindowBuilder::BuildOpenButton(menu, "OptionsButton", {1, 1}, {-110, -380});
}

// A soft shadow a little below a panel, drawn before it.
void AddShadow(GameObject& parent, const Sprite* sprite, Vector2 inset) {
    RectTransform& shadow = UiBuilder::Stretch(parent, "Shadow");
    shadow.anchoredPosition = {0, -6};
    shadow.sizeDelta = inset;
    UiBuilder::AddImage(shadow, UiPalette::shade, false).SetSprite(sprite);
}

// A white pill with the fill in a groove inside it, and the client's mood on a badge at its left end.
void BuildStressWidget(GameObject& hud) {
    const Sprite* pill = Resources::FindRequired<Sprite>(ClientArt::pill, "sprite");
    const Sprite* disc = Resources::FindRequired<Sprite>(ClientArt::disc, "sprite");
    RectTransform& widget = UiBuilder::Element(hud, "StressWidget", {0.5f, 1}, {-20, -270}, {680, 84});
    widget.gameObject().AddComponent<CanvasGroup>();
    widget.gameObject().AddComponent<StressWidgetController>();
    AddShadow(widget.gameObject(), pill, {0, 0});
    UiBuilder::AddImage(UiBuilder::Stretch(widget.gameObject(), "StressBarBack"), Color::white, false)
        .SetSprite(pill);
    // Clear of the badge on the left, with an even margin round the rest.
    const Vector2 fillInset{-(barMargin * 2 + badgeClearance), -barMargin * 2};
    const Vector2 fillShift{badgeClearance * 0.5f, 0};
    RectTransform& groove = UiBuilder::Stretch(widget.gameObject(), "StressBarGroove");
    groove.sizeDelta = fillInset;
    groove.anchoredPosition = fillShift;
    UiBuilder::AddImage(groove, UiPalette::track, false).SetSprite(pill);
    RectTransform& bar = UiBuilder::Stretch(widget.gameObject(), "StressBar");
    bar.sizeDelta = fillInset;
    bar.anchoredPosition = fillShift;
    Image& fill = UiBuilder::AddImage(bar, UiPalette::mint, false);
    fill.SetSprite(pill);
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    bar.gameObject().AddComponent<StressBarController>();

    RectTransform& badge =
        UiBuilder::Element(widget.gameObject(), "StressEmojiBadge", {0, 0.5f}, {10, 0}, {132, 132});
    AddShadow(badge.gameObject(), disc, {0, 0});
    UiBuilder::AddImage(UiBuilder::Stretch(badge.gameObject(), "Disc"), Color::white, false).SetSprite(disc);
    RectTransform& emoji =
        UiBuilder::Element(badge.gameObject(), "StressEmoji", {0.5f, 0.5f}, {0, 0}, {104, 104});
    Image& face = UiBuilder::AddImage(emoji, Color::white, false);
    face.SetSprite(Resources::FindRequired<Sprite>("Emoji_Calm", "sprite"));
    face.SetPreserveAspect(true);
    emoji.gameObject().AddComponent<StressEmojiController>();
}

// The alert's frame: white, opaque at the screen's edges and clear over the middle, where the mouth is;
// the alert tints and pulses it. Portrait, so that stretched over the screen the band is as deep on the
// sides as at the top and bottom.
const Sprite* StressEdgeSprite() {
    if (const Sprite* made = Resources::Find<Sprite>(stressEdgeSprite)) return made;
    constexpr int width = 90;
    constexpr int height = 160;
    // The band's depth in texels, about a ninth of the screen's width.
    constexpr float band = 10;
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 255);
    auto falloff = [](float distance) {
        const float t = std::clamp(1 - distance / band, 0.0f, 1.0f);
        return t * t;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float dx = std::min(static_cast<float>(x) + 0.5f, width - static_cast<float>(x) - 0.5f);
            const float dy = std::min(static_cast<float>(y) + 0.5f, height - static_cast<float>(y) - 0.5f);
            // Rounded inner corners: the two bands joined as probabilities, not as a maximum.
            const float alpha = 1 - (1 - falloff(dx)) * (1 - falloff(dy));
            pixels[static_cast<size_t>((y * width + x) * 4 + 3)] =
                static_cast<uint8_t>(std::lround(alpha * 255));
        }
    }
    Texture2D* texture = Resources::Find<Texture2D>(stressEdgeSprite);
    if (texture == nullptr) {
        auto created = std::make_unique<Texture2D>(width, height, stressEdgeSprite);
        created->SetPixels(std::move(pixels));
        created->Apply();
        texture = &Resources::Add<Texture2D>(stressEdgeSprite, std::move(created));
    }
    return &Resources::Add<Sprite>(
        stressEdgeSprite, std::make_unique<Sprite>(stressEdgeSprite, texture, Rect(0, 0, width, height)));
}

// A red frame round the whole screen that pulses while the client is close to the limit.
void BuildStressAlert(GameObject& hud) {
    RectTransform& alert = UiBuilder::Stretch(hud, "StressAlert");
    Image& image = UiBuilder::AddImage(alert, Color(1, 1, 1, 0), false);
    image.SetSprite(StressEdgeSprite());
    auto& blink = alert.gameObject().AddComponent<StressAlertBlinkController>();
    image.SetColor(Color(blink.alertColor.r, blink.alertColor.g, blink.alertColor.b, 0));
}

// Under the task row, over the top of the mouth's ring, so that it hides neither the tasks nor the teeth.
void BuildHighStressTip(GameObject& hud) {
    const Sprite* pill = Resources::Find<Sprite>(ClientArt::pill);
    RectTransform& tipRoot = UiBuilder::Element(hud, "HighStressTip", {0.5f, 1}, {0, -560}, {760, 96});
    auto& tip = tipRoot.gameObject().AddComponent<HighStressTip>();
    RectTransform& tipText = UiBuilder::Stretch(tipRoot.gameObject(), "Tip");
    AddShadow(tipText.gameObject(), pill, {0, 0});
    UiBuilder::AddImage(UiBuilder::Stretch(tipText.gameObject(), "Back"), UiPalette::coral, false)
        .SetSprite(pill);
    UiBuilder::AddText(UiBuilder::Stretch(tipText.gameObject(), "Text"), "轻一点！客人紧张了", 50,
                       Color::white);
    tip.tip = &tipText.gameObject();
}

// The bonus ribbon, in the lower part of the screen where the tool's handle is the only thing it crosses:
// it pulses for two seconds after the start of a bonus stage, then shrinks away. The ribbon's image
// comes before the text on the same object, so it draws under it and scales with it.
void BuildBonusBanner(GameObject& hud) {
    RectTransform& bonus = UiBuilder::Element(hud, "BonusLevelLabel", {0.5f, 0}, {0, 560}, {620, 130});
    Image& ribbon = UiBuilder::AddImage(bonus, bonusViolet, false);
    ribbon.SetSprite(Resources::Find<Sprite>(ClientArt::pill));
    UiBuilder::AddText(bonus, "奖励关卡", 76, Color::white);
    bonus.gameObject().AddComponent<BonusLevelLabel>().background = &ribbon;
}

// Three slots under the stress bar; each shows itself once the stage's issues are known and places
// itself so that the shown ones stay centred.
// The tool's activation progress, in the lower middle of the screen under the finger's usual reach: a soft
// disc while it fills, and the UiPalette::mint share of it that has filled.
void BuildActivationCircle(GameObject& hud) {
    const Sprite* disc = Resources::FindRequired<Sprite>(ClientArt::disc, "sprite");
    RectTransform& root = UiBuilder::Element(hud, "ToolActivation", {0.5f, 0}, {0, 300}, {150, 150});
    Image& background = UiBuilder::AddImage(root, Color(1, 1, 1, 0.55f), false);
    background.SetSprite(disc);
    root.gameObject().AddComponent<ToolActivationTimerBackground>();
    RectTransform& progress = UiBuilder::Stretch(root.gameObject(), "Progress");
    Image& fill = UiBuilder::AddImage(progress, UiPalette::mint, false);
    fill.SetSprite(disc);
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Image::FillMethod::Radial360);
    progress.gameObject().AddComponent<ToolActivationTimerImage>();
}

void BuildGameplay(GameObject& canvas) {
    GameObject& hud = UiBuilder::WindowObject(canvas, "Gameplay");
    hud.AddComponent<GameplayWindow>();

    RectTransform& stage = UiBuilder::Element(hud, "StageLabel", {0.5f, 1}, {0, -120}, {600, 100});
    UiBuilder::AddText(stage, "关卡 1", 64, UiPalette::ink);
    stage.gameObject().AddComponent<CurrentStageLabel>();

    RectTransform& restart = UiBuilder::LabelledButton(hud, "RestartButton", {0, 1}, {120, -120}, {150, 150},
                                                       UiPalette::coral, "↺", 80);
    restart.gameObject().AddComponent<RestartButton>();
    SFXButton& giveUp = restart.gameObject().AddComponent<SFXButton>();
    giveUp.isPositive = false;
    giveUp.isNegative = true;

    // Under the restart button, clear of the gold counter and the stress meter.
    OptionsWindowBuilder::BuildOpenButton(hud, "GameplayOptionsButton", {0, 1}, {120, -440});

    BuildStressWidget(hud);
    TaskRowBuilder::Build(hud);

    BuildStressAlert(hud);
    BuildHighStressTip(hud);
    BuildBonusBanner(hud);

    BuildActivationCircle(hud);
    OffersBuilder::AddSkipButton(hud);
    EmojiBubblesBuilder::Build(hud);
    EngravingTemplate::BuildButtons(hud);
    // Last, so that the floating gold labels fly over the rest of the HUD.
    GoldViewsBuilder::BuildHud(hud);
}

// The sound effects with their loop channel on a child, the music, and the vibrations.
void BuildFeedback(Scene& scene) {
    GameObject& sfx = scene.CreateGameObject("SFXController");
    sfx.AddComponent<AudioSource>();
    GameObject& loop = scene.CreateGameObject(SFXController::loopSourceName);
    loop.transform().SetParent(&sfx.transform());
    loop.AddComponent<AudioSource>().loop = true;
    sfx.AddComponent<SFXController>();
    GameObject& music = scene.CreateGameObject("Music");
    AudioSource& theme = music.AddComponent<AudioSource>();
    theme.loop = true;
    // Under the effects, which carry what the player does.
    theme.SetVolume(0.55f);
    music.AddComponent<MusicController>();
    scene.CreateGameObject("HapticFeedbackController").AddComponent<HapticFeedbackController>();
}

void BuildTouchBlock(GameObject& canvas) {
    RectTransform& block = UiBuilder::Stretch(canvas, "TouchBlock");
    UiBuilder::AddImage(block, Color(0, 0, 0, 0));
    block.gameObject().AddComponent<CanvasGroup>();
    block.gameObject().AddComponent<TouchBlock>();
}

}  // namespace

TreatableIssues MainScene::Treatable(const AssetDatabase& assets) {
    TreatableIssues treatable;
    for (const char* name : installerNames) {
        if (const auto* treatment = dynamic_cast<const TreatmentInstaller*>(assets.FindAny(name))) {
            treatable.Add(treatment->treatedIssue());
        }
    }
    return treatable;
}

void MainScene::TellStagesWhatIsTreatable(const AssetDatabase& assets) {
    if (auto* stages = assets.Find<StagesInstaller>(GameContent::stagesInstallerName)) {
        stages->treatable = Treatable(assets);
    }
}

void MainScene::Build(Scene& scene, const AssetDatabase& assets) {
    TellStagesWhatIsTreatable(assets);
    // The layers and which of them touch, before any collider of the scene enters the world.
    if (const auto* physics = assets.Find<PhysicsSettings>(GameContent::physicsSettingsName)) {
        Physics::ApplySettings(*physics);
    }

    auto& context = scene.CreateGameObject("SceneContext").AddComponent<SceneContext>();
    for (const char* name : installerNames) {
        context.installers.push_back(dynamic_cast<Installer*>(assets.FindAny(name)));
    }

    auto& registry = scene.CreateGameObject("InjectMrg").AddComponent<InjectMrg>();
    // Tool templates are instantiated from resources, not by the container, so they read these here.
    if (const auto* tools = dynamic_cast<const ToolsInstaller*>(assets.FindAny("ToolsInstaller"))) {
        registry._toolSetConfig = tools->config;
    }
    if (const auto* camera = dynamic_cast<const CameraInstaller*>(assets.FindAny("CameraInstaller"))) {
        registry._cameraConfig = camera->config;
    }
    if (const auto* engraving =
            dynamic_cast<const EngravingInstaller*>(assets.FindAny("EngravingInstaller"))) {
        registry._engravingConfig = engraving->config;
    }
    if (const auto* braces = dynamic_cast<const BracesInstaller*>(assets.FindAny("BracesInstaller"))) {
        registry._bracesConfig = braces->config;
    }
    // The text table, before any label that takes its text from it wakes.
    scene.CreateGameObject("FontMrg").AddComponent<FontMrg>().objectsInfoListText =
        assets.Find<TextAsset>(textTableName);
    scene.CreateGameObject("StagesController").AddComponent<StagesController>();
    UIAds& ads = AdsBuilder::AddAds(scene);
    OffersBuilder::AddAdsController(scene);
    scene.CreateGameObject("TjMrg").AddComponent<TjMrg>();
    scene.CreateGameObject("AnalyticsController").AddComponent<AnalyticsController>();

    BuildWorld(scene);
    BuildFeedback(scene);
    scene.CreateGameObject("GoldController").AddComponent<GoldController>();
    scene.CreateGameObject("SkinsController").AddComponent<SkinsController>();
    scene.CreateGameObject("StudioUpgradesController").AddComponent<StudioUpgradesController>();
    scene.CreateGameObject("EmojisController").AddComponent<EmojisController>();

    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    BuildMainMenu(canvas);
    if (Transform* menu = canvas.transform().FindRequired("MainMenu"))
        AdsBuilder::AddCrossPromotionSlot(menu->gameObject());
    BuildGameplay(canvas);
    GameObject& finish = FinishWindowBuilder::Build(canvas);
    if (Transform* reward = finish.transform().FindRequired("Panel/RewardSlot")) {
        DoubleGoldButton& multiply = OffersBuilder::AddMultiplyOffer(reward->gameObject());
        GoldViewsBuilder::BuildRewardLabels(reward->gameObject(), &multiply.gameObject());
    }
    if (Transform* slot = finish.transform().FindRequired("NativeAdSlot"))
        AdsBuilder::AddNativeAdRect(slot->gameObject(), ads);
    // Over the menu and the finish window, under the touch block.
    ShopWindowBuilder::Build(canvas);
    if (Transform* menu = canvas.transform().FindRequired("MainMenu"))
        CollectionWindowBuilder::Build(canvas, menu->gameObject().GetComponent<Window>());
    StudioViewsBuilder::BuildWindow(canvas);
    HotItemWindowBuilder::BuildMoreGamesButton(finish);
    HotItemWindowBuilder::Build(canvas);
    std::vector<Button*> gears;
    for (const char* path : {"MainMenu/OptionsButton", "Gameplay/GameplayOptionsButton"}) {
        if (Transform* gear = canvas.transform().FindRequired(path))
            gears.push_back(gear->gameObject().GetComponent<Button>());
    }
    OptionsWindowBuilder::Build(canvas, gears);
    scene.CreateGameObject("LocalNotificationsController").AddComponent<LocalNotificationsController>();
    scene.CreateGameObject("RateUsController").AddComponent<RateUsController>();
    GuideBuilder::Build(canvas);
    // The pop-ups that keep the back key to themselves while they are open.
    std::vector<Window*> blocking;
    for (const char* path : {OptionsWindowBuilder::windowName, "ShopWindow", StudioViewsBuilder::windowName,
                             "ClientCollection", "ClientUnlocked"}) {
        if (Transform* popUp = canvas.transform().FindRequired(path))
            blocking.push_back(popUp->gameObject().GetComponent<Window>());
    }
    QuitWindowBuilder::Build(canvas, blocking);
    // The testers' tools exist in development runs only: a plain release run has none of them.
    if (Application::isDevelopmentBuild()) DebugWidgetsBuilder::Build(scene, canvas, assets);
    BuildTouchBlock(canvas);
}
