#include "content/FinishWindowBuilder.h"

#include <string>

#include "content/ClientArt.h"
#include "content/UiBuilder.h"
#include "content/UiPalette.h"
#include "flow/AutoFont.h"
#include "flow/ContinueButton.h"
#include "flow/NextStageLabel.h"
#include "flow/NextStageLabelBackground.h"
#include "flow/StageFinishedConfettiController.h"
#include "flow/StageFinishedLabelBackground.h"
#include "flow/StageFinishedParticleSystem.h"
#include "flow/StageFinishedWindow.h"
#include "flow/StageFinishedWindowStageLabel.h"
#include "flow/StageProgressBar.h"
#include "flow/StageResultLabel.h"
#include "platform/math/Vector3.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/text/EmojiSprites.h"
#include "platform/ui/Image.h"
#include "settings/SFXButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

const Color leaf{0.36f, 0.78f, 0.42f, 1};
const Color sun{1.0f, 0.78f, 0.25f, 1};
const Color lip{0.74f, 0.8f, 0.89f, 1};
const Color dim{0.05f, 0.1f, 0.18f, 0.6f};

// Layout of a portrait phone, in canvas units from the bottom: the publisher's banner takes the lowest
// 150, the native ad's square sits above it, the continue button above that, and the panel over the rest
// with its top a sixth of the screen down.
constexpr Vector2 panelSize{900, 980};
constexpr float panelRadius = 70;
constexpr float panelCentre = 160;
constexpr float nativeAdCentre = 255;
constexpr float nativeAdSide = 180;
constexpr float continueSuccessHeight = 450;
constexpr float continueFailureHeight = 520;

// A rounded rectangle of one opaque colour: two crossed bars and a disc in each corner. The sprites have
// no slicing, so one stretched sprite would round the corners unevenly.
RectTransform& RoundedPanel(GameObject& parent, std::string name, Vector2 position, Vector2 size,
                            float radius, const Color& color) {
    const Sprite* disc = Resources::FindRequired<Sprite>(ClientArt::disc, "sprite");
    RectTransform& panel = UiBuilder::Element(parent, std::move(name), {0.5f, 0.5f}, position, size);
    GameObject& object = panel.gameObject();
    UiBuilder::AddImage(
        UiBuilder::Element(object, "Wide", {0.5f, 0.5f}, {0, 0}, {size.x, size.y - 2 * radius}), color,
        false);
    UiBuilder::AddImage(
        UiBuilder::Element(object, "Tall", {0.5f, 0.5f}, {0, 0}, {size.x - 2 * radius, size.y}), color,
        false);
    const Vector2 corner{size.x * 0.5f - radius, size.y * 0.5f - radius};
    const Vector2 signs[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const Vector2& sign : signs) {
        RectTransform& round = UiBuilder::Element(
            object, "Corner", {0.5f, 0.5f}, {corner.x * sign.x, corner.y * sign.y}, {2 * radius, 2 * radius});
        UiBuilder::AddImage(round, color, false).SetSprite(disc);
    }
    return panel;
}

void Emoji(GameObject& parent, std::string name, const char* emoji, Vector2 anchor, Vector2 position,
           float size) {
    RectTransform& rect = UiBuilder::Element(parent, std::move(name), anchor, position, {size, size});
    Image& image = UiBuilder::AddImage(rect, Color::white, false);
    image.SetSprite(EmojiSprites::Get(emoji, static_cast<int>(size)));
    image.SetPreserveAspect(true);
}

// The coloured banner across the top of the panel with the verdict on it.
void BuildVerdict(GameObject& panel) {
    RectTransform& ribbon = UiBuilder::Element(panel, "ResultBackground", {0.5f, 1}, {0, 0}, {980, 150});
    Image& banner = UiBuilder::AddImage(ribbon, leaf, false);
    banner.SetSprite(Resources::FindRequired<Sprite>(ClientArt::pill, "sprite"));
    auto& background = ribbon.gameObject().AddComponent<StageFinishedLabelBackground>();
    background.successColor = leaf;
    background.failureColor = UiPalette::coral;

    RectTransform& result = UiBuilder::Stretch(ribbon.gameObject(), "ResultLabel");
    UiBuilder::AddText(result, "完成！", 92, Color::white);
    result.gameObject().AddComponent<StageResultLabel>();

    RectTransform& stage = UiBuilder::Element(panel, "StageLabel", {0.5f, 1}, {0, -170}, {800, 110});
    UiBuilder::AddText(stage, "关卡 1", 76, UiPalette::ink);
    stage.gameObject().AddComponent<StageFinishedWindowStageLabel>();
}

// A tooth, between two stars when the stage was won.
void BuildMascot(GameObject& panel, StageFinishedWindow& window) {
    Emoji(panel, "Tooth", "🦷", {0.5f, 1}, {0, -390}, 260);
    RectTransform& stars = UiBuilder::Stretch(panel, "Stars");
    Emoji(stars.gameObject(), "StarLeft", "⭐", {0.5f, 1}, {-230, -340}, 110);
    Emoji(stars.gameObject(), "StarRight", "⭐", {0.5f, 1}, {230, -340}, 110);
    window.successViews.push_back(&stars.gameObject());
}

// In place of the reward after a failure: what went wrong, and how to do better on the retry.
void BuildFailureAdvice(GameObject& panel, StageFinishedWindow& window) {
    RectTransform& advice = UiBuilder::Element(panel, "FailureAdvice", {0.5f, 1}, {0, -680}, {780, 200});
    RectTransform& first = UiBuilder::Element(advice.gameObject(), "Reason", {0.5f, 1}, {0, -45}, {780, 80});
    UiBuilder::AddText(first, "客人太紧张了", 60, UiPalette::coral);
    RectTransform& second = UiBuilder::Element(advice.gameObject(), "Hint", {0.5f, 1}, {0, -140}, {780, 80});
    UiBuilder::AddText(second, "停一停，等表情放松再继续", 44, UiPalette::ink);
    advice.gameObject().SetActive(false);
    window.failureViews.push_back(&advice.gameObject());
}

// A bar toward the next stage, ending in a badge with that stage's number.
void BuildProgress(GameObject& panel) {
    const Sprite* pill = Resources::FindRequired<Sprite>(ClientArt::pill, "sprite");
    const Sprite* disc = Resources::FindRequired<Sprite>(ClientArt::disc, "sprite");
    RectTransform& row = UiBuilder::Element(panel, "Progress", {0.5f, 0}, {0, 100}, {760, 150});
    GameObject& object = row.gameObject();

    UiBuilder::AddImage(UiBuilder::Element(object, "Track", {0, 0.5f}, {310, -10}, {600, 48}),
                        UiPalette::track, false)
        .SetSprite(pill);
    RectTransform& fill = UiBuilder::Element(object, "Fill", {0, 0.5f}, {10, -10}, {600, 48});
    fill.pivot = {0, 0.5f};
    fill.transform().SetLocalScale(Vector3(0, 1, 1));
    UiBuilder::AddImage(fill, UiPalette::mint, false).SetSprite(pill);
    fill.gameObject().AddComponent<StageProgressBar>();

    RectTransform& caption = UiBuilder::Element(object, "NextStageCaption", {1, 0.5f}, {-75, 88}, {240, 56});
    UiBuilder::AddText(caption, "下一关", 40, UiPalette::ink);
    caption.gameObject().AddComponent<AutoFont>().id = "Next Stage";

    RectTransform& badge = UiBuilder::Element(object, "NextStageBadge", {1, 0.5f}, {-75, -10}, {140, 140});
    UiBuilder::AddImage(badge, UiPalette::track, false).SetSprite(disc);
    RectTransform& lit = UiBuilder::Stretch(badge.gameObject(), "NextStageLabelBackground");
    Image& litImage = UiBuilder::AddImage(lit, sun, false);
    litImage.SetSprite(disc);
    // Lit only when the progress is full.
    litImage.SetEnabled(false);
    lit.gameObject().AddComponent<NextStageLabelBackground>();
    RectTransform& next = UiBuilder::Stretch(badge.gameObject(), "NextStageLabel");
    UiBuilder::AddText(next, "2", 64, UiPalette::ink);
    next.gameObject().AddComponent<NextStageLabel>();
}

void BuildButtons(GameObject& window) {
    RectTransform& buttons = UiBuilder::Stretch(window, FinishWindowBuilder::buttonsName);
    RectTransform& next =
        UiBuilder::LabelledButton(buttons.gameObject(), FinishWindowBuilder::continueButtonName, {0.5f, 0},
                                  {0, continueSuccessHeight}, {620, 130}, UiPalette::mint, "继续", 72);
    next.GetComponent<Image>()->SetSprite(Resources::FindRequired<Sprite>(ClientArt::pill, "sprite"));
    // The button takes its caption from the text table itself, for the result of the stage.
    auto& button = next.gameObject().AddComponent<ContinueButton>();
    next.gameObject().AddComponent<SFXButton>();
    button.successPosition = continueSuccessHeight;
    button.failurePosition = continueFailureHeight;
    window.GetComponent<StageFinishedWindow>()->_btnsObject = &buttons.gameObject();
}

struct Burst {
    const char* name;
    Color color;
    Vector3 position;
    int count;
    float size;
    float speed;
    float gravity;
};

// Interface objects place nothing by their transform, so a burst sits where its local position puts it in
// the world: in front of the camera, above the mouth, where it shows while the window is still clear.
template <class Controller>
void AddBurst(GameObject& window, const Burst& burst, float delay) {
    GameObject& object = GameObject::Create(burst.name, &window.transform());
    object.transform().SetLocalPosition(burst.position);
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.main.duration = 0.5f;
    particles.main.loop = false;
    particles.main.startLifetime = 2.4f;
    particles.main.startSpeed = burst.speed;
    particles.main.startSize = burst.size;
    particles.main.startColor = burst.color;
    particles.main.gravityModifier = burst.gravity;
    particles.main.maxParticles = burst.count;
    particles.main.playOnAwake = false;
    particles.emission.rateOverTime = 0;
    particles.emission.bursts = {{0.0f, burst.count}};
    particles.shape.shapeType = ParticleSystem::ShapeType::Sphere;
    particles.shape.radius = 0.05f;
    object.AddComponent<Controller>().stageFinishedDelay = delay;
}

void BuildCelebration(GameObject& window) {
    constexpr float confettiDelay = 0.6f;
    const Burst confetti[] = {
        {"ConfettiPink", {1.0f, 0.45f, 0.65f, 1}, {-0.1f, 0.22f, 0}, 40, 0.014f, 0.35f, 0.04f},
        {"ConfettiYellow", sun, {0, 0.26f, 0}, 40, 0.014f, 0.35f, 0.04f},
        {"ConfettiBlue", {0.35f, 0.7f, 1.0f, 1}, {0.1f, 0.22f, 0}, 40, 0.014f, 0.35f, 0.04f},
    };
    for (const Burst& burst : confetti)
        AddBurst<StageFinishedConfettiController>(window, burst, confettiDelay);
    AddBurst<StageFinishedParticleSystem>(
        window, {"Sparkles", {1.0f, 0.97f, 0.8f, 1}, {0, 0.05f, 0}, 30, 0.008f, 0.2f, 0},
        confettiDelay + 0.8f);
}

}  // namespace

GameObject& FinishWindowBuilder::Build(GameObject& canvas) {
    // The window reads its buttons object as it wakes, so nothing wakes until all of it is there.
    ConstructionScope construction(canvas.scene());
    GameObject& window = UiBuilder::WindowObject(canvas, windowName);
    window.AddComponent<StageFinishedWindow>();

    UiBuilder::AddImage(UiBuilder::Stretch(window, "Dim"), dim);

    auto& finished = *window.GetComponent<StageFinishedWindow>();
    RoundedPanel(window, "PanelLip", {0, panelCentre - 12}, panelSize, panelRadius, lip);
    GameObject& panel =
        RoundedPanel(window, "Panel", {0, panelCentre}, panelSize, panelRadius, Color::white).gameObject();
    BuildVerdict(panel);
    BuildMascot(panel, finished);
    RectTransform& reward = UiBuilder::Element(panel, rewardSlotName, {0.5f, 1}, {0, -620}, {800, 220});
    finished.successViews.push_back(&reward.gameObject());
    BuildFailureAdvice(panel, finished);
    BuildProgress(panel);
    if (Transform* progress = panel.transform().Find("Progress"))
        finished.successViews.push_back(&progress->gameObject());

    // Its square is as high as the slot, clear of the banner below and of the continue button above.
    UiBuilder::Element(window, nativeAdSlotName, {0.5f, 0}, {0, nativeAdCentre}, {1000, nativeAdSide});
    BuildButtons(window);
    BuildCelebration(window);
    return window;
}
