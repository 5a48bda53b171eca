/*
 * Builds two pieces of studio-upgrade interface: a progress bar with a bonus label for the menu,
 * and the window that announces an upgrade. Register puts sprites without a texture into Resources
 * under fixed names, and BuildWindow first gives them their emoji textures, so Register has to
 * come before it. BuildProgress and BuildWindow both need the pill sprite in Resources already,
 * and the window also needs the disc. The code here only lays out objects and attaches components;
 * the attached controllers and StudioUpgradedWindow, which receives pointers to its parts, do the
 * rest at run time.
 */
#include "content/StudioViewsBuilder.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/ArtCache.h"
#include "content/ClientArt.h"
#include "content/SkinPainter.h"
#include "content/UiBuilder.h"
#include "content/UiPalette.h"
#include "economy/StudioUpgradeGoldMultiplierLabel.h"
#include "economy/StudioUpgradeProgressBarController.h"
#include "economy/StudioUpgradeProgressLabelController.h"
#include "economy/StudioUpgradedGodRay.h"
#include "economy/StudioUpgradedParticleSystemController.h"
#include "economy/StudioUpgradedWindow.h"
#include "platform/math/Vector3.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/text/EmojiSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "settings/SFXButton.h"

namespace {

// Each upgrade's picture is the emoji of the decoration it brings, in the order of the upgrade list.
const char* const pictureEmoji[StudioViewsBuilder::pictureCount] = {"🖼", "🪴", "💡", "🐠", "🌴", "🏆"};
// One name serves as the Resources key of both the texture and the sprite, and as the ArtCache
// key.
constexpr const char* raysSprite = "Studio_Rays";
constexpr int pictureSize = 256;
// Shared by the bar's fill and the sparkles, so a change here recolours both.
const Color sun{1.0f, 0.78f, 0.25f, 1};
const Color dim{0.05f, 0.1f, 0.18f, 0.6f};

// Register and PaintPictures must agree on these names: index 0 gives Studio_Upgrade_0.
std::string PictureName(int index) {
    return "Studio_Upgrade_" + std::to_string(index);
}

// Drawn from the emoji font only once the game has a scene to show them in; a run without the font shows
// plain rectangles, as every emoji picture does.
void PaintPictures() {
    for (int i = 0; i < StudioViewsBuilder::pictureCount; ++i) {
        Sprite* picture = Resources::Find<Sprite>(PictureName(i));
        // Skips a picture that was never registered or already has its texture, so building the
        // window again paints nothing twice.
        if (picture == nullptr || picture->texture != nullptr) continue;
        const Sprite* emoji = EmojiSprites::Get(pictureEmoji[i], pictureSize);
        // The registered sprite is filled in place, so a pointer taken to it before now shows the
        // picture too. The rect goes with the texture, as it tells which part of it to draw.
        picture->texture = emoji->texture;
        picture->rect = emoji->rect;
    }
}

// Twelve soft golden wedges round the middle, fading outwards. Seen only when the studio is upgraded:
// painted then, and kept on disk after that.
const Sprite* RaysSprite() {
    // A later window reuses the sprite made for the first one.
    if (const Sprite* made = Resources::Find<Sprite>(raysSprite)) return made;
    constexpr int size = 256;
    auto texture = std::make_unique<Texture2D>(size, size, raysSprite);
    // The painter captures nothing from this function, so it can run after the function has
    // returned.
    texture->SetPainter(ArtCache::Kept(raysSprite, size, size, [] {
        SkinPainter painter(size);
        constexpr float pi = 3.14159265f;
        // The first function decides which points are painted, the second gives their colour; both
        // measure from the middle at (0.5, 0.5).
        painter.Paint(
            [](float x, float y) {
                const float dx = x - 0.5f, dy = y - 0.5f;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Leaves a small hole where the wedges would run together, and cuts everything off
                // at the circle that touches the edges.
                if (r > 0.5f || r < 0.04f) return false;
                // Turns the angle into 0 to 12, one unit per 30 degrees; the fraction below 0.45
                // is painted, so a wedge is 13.5 degrees wide with a 16.5 degree gap. Straight
                // right gives 6.0, painted; 15 degrees on gives 6.5, empty. Both ends of the range
                // have fraction 0, so no seam shows where the angle wraps.
                const float turn = (std::atan2(dy, dx) / (2 * pi) + 0.5f) * 12;
                return turn - std::floor(turn) < 0.45f;
            },
            [](float x, float y) {
                const float dx = x - 0.5f, dy = y - 0.5f;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Opacity falls slowly at first and fast near the rim: r = 0.32 gives sqrt(0.36) *
                // 0.8 = 0.48, and r = 0.5 gives 0. The max keeps a negative number out of the
                // square root.
                return Color(1.0f, 0.8f, 0.3f, std::sqrt(std::max(0.0f, 1 - r * 2)) * 0.8f);
            });
        return painter.Take();
    }));
    // The texture goes in first because the sprite points at it; the local pointer is empty after
    // the move, hence the reference.
    Texture2D& added = Resources::Add<Texture2D>(raysSprite, std::move(texture));
    return &Resources::Add<Sprite>(raysSprite,
                                   std::make_unique<Sprite>(raysSprite, &added, Rect(0, 0, size, size)));
}

// No sprite is set here; the caller hands the returned image to the window component.
Image& Picture(GameObject& parent, std::string name, Vector2 position, float side) {
    RectTransform& rect = UiBuilder::Element(parent, std::move(name), {0.5f, 0.5f}, position, {side, side});
    Image& image = UiBuilder::AddImage(rect, Color::white, false);
    image.SetPreserveAspect(true);
    return image;
}

// The two reward panels lie on the same spot, so neither takes input, whatever its alpha.
CanvasGroup& Panel(GameObject& parent, std::string name) {
    RectTransform& rect = UiBuilder::Element(parent, std::move(name), {0.5f, 0.5f}, {0, 40}, {800, 420});
    auto& group = rect.gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    group.blocksRaycasts = false;
    return group;
}

// A single burst of 50 at time zero, with no steady emission, and maxParticles leaves room for
// exactly that. It doesn't play on waking; the controller added at the end is there to run it.
void AddBurst(GameObject& window) {
    // In front of the camera, over the picture, as the finish window's confetti.
    GameObject& object = GameObject::Create("UpgradeSparkles", &window.transform());
    object.transform().SetLocalPosition({0, 0.05f, 0});
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.main.duration = 0.5f;
    particles.main.loop = false;
    particles.main.startLifetime = 1.8f;
    particles.main.startSpeed = 0.3f;
    particles.main.startSize = 0.012f;
    particles.main.startColor = sun;
    particles.main.gravityModifier = 0.03f;
    particles.main.maxParticles = 50;
    particles.main.playOnAwake = false;
    particles.emission.rateOverTime = 0;
    particles.emission.bursts = {{0.0f, 50}};
    particles.shape.shapeType = ParticleSystem::ShapeType::Sphere;
    particles.shape.radius = 0.04f;
    object.AddComponent<StudioUpgradedParticleSystemController>();
}

}  // namespace

// Names already in Resources are kept, so a second call changes nothing.
void StudioViewsBuilder::Register() {
    for (int i = 0; i < pictureCount; ++i) {
        const std::string name = PictureName(i);
        if (Resources::Find<Sprite>(name) == nullptr)
            Resources::Add<Sprite>(name, std::make_unique<Sprite>(name));
    }
}

void StudioViewsBuilder::BuildProgress(GameObject& menu) {
    const Sprite* pill = Resources::FindRequired<Sprite>(ClientArt::pill, "sprite");
    // Under the stage number: a caption on the left over a bar with the percentage on it.
    constexpr float top = -370;
    RectTransform& widget = UiBuilder::Element(menu, progressName, {0.5f, 1}, {0, top}, {520, 150});
    GameObject& object = widget.gameObject();
    RectTransform& caption = UiBuilder::Element(object, "Caption", {0, 1}, {120, -25}, {220, 50});
    UiBuilder::AddText(caption, "工作室升级", 40, UiPalette::ink, TextAnchor::MiddleLeft);

    // The track spans 10 to 510 of the widget's 520, and its left edge lines up with the
    // caption's.
    RectTransform& track = UiBuilder::Element(object, "Track", {0, 0}, {260, 48}, {500, 86});
    UiBuilder::AddImage(track, Color(1, 1, 1, 0.92f), false).SetSprite(pill);
    RectTransform& fill = UiBuilder::Element(object, "Fill", {0, 0}, {22, 48}, {80, 76});
    // With the pivot on the left edge, a change of width grows the bar to the right from x = 22,
    // 12 inside the track.
    fill.pivot = {0, 0.5f};
    UiBuilder::AddImage(fill, sun, false).SetSprite(pill);
    fill.gameObject().AddComponent<StudioUpgradeProgressBarController>();
    RectTransform& percent = UiBuilder::Element(object, "Percent", {0, 0}, {260, 48}, {300, 76});
    UiBuilder::AddText(percent, "0%", 46, UiPalette::ink);
    percent.gameObject().AddComponent<StudioUpgradeProgressLabelController>();

    // On the caption's row at the right, and not part of the widget: the bonus stays when the bar goes
    // with the last upgrade.
    RectTransform& profit = UiBuilder::Element(menu, "StudioProfit", {0.5f, 1}, {150, top + 50}, {220, 50});
    // Level with the caption: the widget's top is at -370 + 75 = -295 and the caption's middle 25
    // below it, at -320, which is top + 50. The right edge, 150 + 110 = 260, meets the widget's.
    UiBuilder::AddText(profit, "", 40, UiPalette::ink, TextAnchor::MiddleRight);
    profit.gameObject().AddComponent<StudioUpgradeGoldMultiplierLabel>();
}

GameObject& StudioViewsBuilder::BuildWindow(GameObject& canvas) {
    PaintPictures();
    const Sprite* pill = Resources::FindRequired<Sprite>(ClientArt::pill, "sprite");
    const Sprite* disc = Resources::FindRequired<Sprite>(ClientArt::disc, "sprite");
    // The window reads its parts as it wakes, so nothing wakes until all of it is there.
    ConstructionScope construction(canvas.scene());
    GameObject& window = UiBuilder::WindowObject(canvas, windowName);
    // Added before its parts exist; the construction scope lasts until the return, so every
    // pointer set below is in place when the component wakes.
    auto& upgraded = window.AddComponent<StudioUpgradedWindow>();
    UiBuilder::AddImage(UiBuilder::Stretch(window, "Dim"), dim);

    RectTransform& card = UiBuilder::Element(window, "Card", {0.5f, 0.5f}, {0, 60}, {900, 1000});
    // Back is 140 shorter than the card, and the two pills are centred on its upper and lower
    // edges (500 - 70 = 430 = 860 / 2), which gives the card its rounded ends.
    UiBuilder::AddImage(UiBuilder::Element(card.gameObject(), "Back", {0.5f, 0.5f}, {0, 0}, {900, 860}),
                        Color::white, false);
    UiBuilder::AddImage(UiBuilder::Element(card.gameObject(), "Top", {0.5f, 1}, {0, -70}, {900, 140}),
                        Color::white, false)
        .SetSprite(pill);
    UiBuilder::AddImage(UiBuilder::Element(card.gameObject(), "Bottom", {0.5f, 0}, {0, 70}, {900, 140}),
                        Color::white, false)
        .SetSprite(pill);
    RectTransform& ribbon = UiBuilder::Element(card.gameObject(), "Ribbon", {0.5f, 1}, {0, -20}, {980, 150});
    UiBuilder::AddImage(ribbon, UiPalette::mint, false).SetSprite(pill);
    UiBuilder::AddText(UiBuilder::Stretch(ribbon.gameObject(), "Title"), "诊所升级！", 84, Color::white);

    // Rays, halo and reward panels share the centre (0, 40); move them together. The halo, 330
    // wide, covers the inner part of the rays behind the picture.
    RectTransform& rays = UiBuilder::Element(card.gameObject(), "GodRay", {0.5f, 0.5f}, {0, 40}, {640, 640});
    UiBuilder::AddImage(rays, Color::white, false).SetSprite(RaysSprite());
    rays.gameObject().AddComponent<StudioUpgradedGodRay>();
    UiBuilder::AddImage(UiBuilder::Element(card.gameObject(), "Halo", {0.5f, 0.5f}, {0, 40}, {330, 330}),
                        Color(1.0f, 0.97f, 0.86f, 1), false)
        .SetSprite(disc);

    CanvasGroup& single = Panel(card.gameObject(), "SingleReward");
    upgraded.upgradeImage_single = &Picture(single.gameObject(), "Picture", {0, 0}, 260);
    CanvasGroup& twice = Panel(card.gameObject(), "DoubleReward");
    // The window starts out showing the single reward.
    twice.alpha = 0;
    // Two pictures of 220 at 150 either side of the middle leave a gap of 80 between them.
    upgraded.upgradeImage_multiple1 = &Picture(twice.gameObject(), "PictureFirst", {-150, 0}, 220);
    upgraded.upgradeImage_multiple2 = &Picture(twice.gameObject(), "PictureSecond", {150, 0}, 220);
    upgraded.singleRewardWindow = &single;
    upgraded.doubleRewardWindow = &twice;

    // The three text rows are stacked up from the card's bottom without touching: 150 to 210, 220
    // to 280 and 285 to 375, all above the lower pill, which ends at 140.
    RectTransform& profit = UiBuilder::Element(card.gameObject(), "Profit", {0.5f, 0}, {0, 330}, {800, 90});
    UiBuilder::AddText(profit, "", 64, UiPalette::ink);
    profit.gameObject().AddComponent<StudioUpgradeGoldMultiplierLabel>();
    RectTransform& line = UiBuilder::Element(card.gameObject(), "Line", {0.5f, 0}, {0, 250}, {800, 60});
    UiBuilder::AddText(line, "每关奖励更多金币", 44, UiPalette::ink);

    RectTransform& doubled =
        UiBuilder::Element(card.gameObject(), "RewardDoubled", {0.5f, 0}, {0, 180}, {800, 60});
    UiBuilder::AddText(doubled, "奖励翻倍！", 48, UiPalette::coral);
    // Hidden at first, like the double button below; the window component gets both objects so
    // that it can switch them on.
    doubled.gameObject().SetActive(false);
    upgraded._rewardDoubledLabel = &doubled.gameObject();
    RectTransform& twiceButton =
        UiBuilder::LabelledButton(window, "StudioUpgradeDoubleButton", {0.5f, 0}, {0, 330}, {620, 130},
                                  UiPalette::coral, "看视频双倍", 64);
    twiceButton.GetComponent<Image>()->SetSprite(pill);
    twiceButton.gameObject().SetActive(false);
    upgraded._doubleRewardButton = &twiceButton.gameObject();

    RectTransform& close = UiBuilder::LabelledButton(window, closeButtonName, {0.5f, 0}, {0, 420}, {620, 130},
                                                     UiPalette::mint, "太棒了", 72);
    close.GetComponent<Image>()->SetSprite(pill);
    close.gameObject().AddComponent<SFXButton>();
    upgraded.closeButton = close.GetComponent<Button>();

    AddBurst(window);
    return window;
}
