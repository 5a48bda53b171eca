#include "content/OffersBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/AdsBuilder.h"
#include "content/ArtCache.h"
#include "content/ClientArt.h"
#include "content/UiBuilder.h"
#include "content/UiPalette.h"
#include "monetization/AdsController.h"
#include "monetization/DoubleGoldButton.h"
#include "monetization/SkipLevelButton.h"
#include "monetization/ToggleCheckmark.h"
#include "monetization/ToogleDoubleReward.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

// The pictures are painted at the shape they are shown in: the sprites have no slicing, so a pill
// stretched to another ratio would round its ends unevenly.
constexpr int pillWidth = 480;
constexpr int pillHeight = 80;
constexpr Vector2 multiplySize{600, 100};
constexpr Vector2 skipSize{300, 100};

// A warm orange for ordinary stages, the bonus ribbon's violet for bonus stages, a calm blue for the skip.
const Color orangeTop{1.0f, 0.66f, 0.2f, 1};
const Color orangeBottom{0.93f, 0.42f, 0.08f, 1};
const Color violetTop{0.7f, 0.45f, 1.0f, 1};
const Color violetBottom{0.45f, 0.22f, 0.85f, 1};
const Color blueTop{0.45f, 0.7f, 1.0f, 1};
const Color blueBottom{0.22f, 0.45f, 0.9f, 1};
// Greyed, the offer still reads as the same button.
const Color disabledOffer{0.6f, 0.6f, 0.6f, 1};

// A pill lit from above: the colour runs from `top` to `bottom`, with soft edges.
std::vector<uint8_t> PaintPill(int width, int height, const Color& top, const Color& bottom) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 0);
    const float radius = static_cast<float>(height) * 0.5f;
    for (int y = 0; y < height; ++y) {
        // Rows run from the bottom up.
        const float up = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        const Color c = Color::Lerp(bottom, top, up);
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float cx = std::clamp(px, radius, static_cast<float>(width) - radius);
            const float distance = std::hypot(px - cx, py - radius);
            const float coverage = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
            uint8_t* p = &pixels[static_cast<size_t>((y * width + x) * 4)];
            p[0] = static_cast<uint8_t>(std::lround(c.r * 255));
            p[1] = static_cast<uint8_t>(std::lround(c.g * 255));
            p[2] = static_cast<uint8_t>(std::lround(c.b * 255));
            p[3] = static_cast<uint8_t>(std::lround(coverage * 255));
        }
    }
    return pixels;
}

void AddPillSprite(const char* name, int width, int height, const Color& top, const Color& bottom) {
    if (Resources::Find<Sprite>(name) != nullptr) return;
    Texture2D* texture = Resources::Find<Texture2D>(name);
    if (texture == nullptr) {
        auto created = std::make_unique<Texture2D>(width, height, name);
        // Painted when first drawn: the pills of the finish window's offers wait for the first won stage.
        created->SetPainter(ArtCache::Kept(name, width, height, [width, height, top, bottom] {
            return PaintPill(width, height, top, bottom);
        }));
        texture = &Resources::Add<Texture2D>(name, std::move(created));
    }
    Resources::Add<Sprite>(
        name, std::make_unique<Sprite>(name, texture,
                                       Rect(0, 0, static_cast<float>(width), static_cast<float>(height))));
}

// A light disc, set apart from the white panel, with a tick that shows while the toggle is on.
Toggle& AddToggle(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, float side) {
    RectTransform& rect = UiBuilder::Element(parent, name, anchor, position, {side, side});
    const Sprite* disc = Resources::FindRequired<Sprite>(ClientArt::disc, "sprite");
    UiBuilder::AddImage(rect, UiPalette::track).SetSprite(disc);
    auto& toggle = rect.gameObject().AddComponent<Toggle>();
    RectTransform& tick = UiBuilder::Stretch(rect.gameObject(), "Checkmark");
    Text& mark = UiBuilder::AddText(tick, "✓", static_cast<int>(side * 0.7f), orangeBottom);
    mark.raycastTarget = false;
    tick.gameObject().AddComponent<ToggleCheckmark>();
    return toggle;
}

}  // namespace

void OffersBuilder::RegisterResources() {
    AddPillSprite(defaultSprite, pillWidth, pillHeight, orangeTop, orangeBottom);
    AddPillSprite(bonusSprite, pillWidth, pillHeight, violetTop, violetBottom);
    AddPillSprite(skipSprite, pillHeight * 3, pillHeight, blueTop, blueBottom);
}

void OffersBuilder::AddAdsController(Scene& scene) {
    scene.CreateGameObject("AdsController").AddComponent<AdsController>();
}

SkipLevelButton& OffersBuilder::AddSkipButton(GameObject& hud) {
    RegisterResources();
    RectTransform& rect = UiBuilder::LabelledButton(hud, skipButtonName, {1, 0}, {-190, 250}, skipSize,
                                                    Color::white, "跳过本关", 48);
    rect.GetComponent<Image>()->SetSprite(Resources::FindRequired<Sprite>(skipSprite, "sprite"));
    AdsBuilder::AddVideoIcon(rect.gameObject());
    return rect.gameObject().AddComponent<SkipLevelButton>();
}

DoubleGoldButton& OffersBuilder::AddMultiplyOffer(GameObject& rewardSlot) {
    RegisterResources();
    // Under the stage gold, the switch at its left.
    RectTransform& rect =
        UiBuilder::Element(rewardSlot, multiplyButtonName, {0.5f, 1}, {40, -190}, multiplySize);
    GameObject& object = rect.gameObject();
    Image& image = UiBuilder::AddImage(rect, Color::white);
    const Sprite* plain = Resources::FindRequired<Sprite>(defaultSprite, "sprite");
    image.SetSprite(plain);
    auto& button = object.AddComponent<Button>();
    // Hidden until a won stage shows it.
    auto& group = object.AddComponent<CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    AdsBuilder::AddVideoIcon(object);

    Toggle& toggle = AddToggle(object, multiplyToggleName, {0, 0.5f}, {-60, 0}, 80);
    auto& offer = object.AddComponent<DoubleGoldButton>();
    offer.defaultSprite = plain;
    offer.bonusSprite = Resources::FindRequired<Sprite>(bonusSprite, "sprite");
    auto& switcher = object.AddComponent<ToogleDoubleReward>();
    switcher.toogle = &toggle;
    switcher.doubleReward = &button;
    switcher.doubleRewardImage = &image;
    switcher.disableColor = disabledOffer;
    return offer;
}
