#include "content/GoldViewsBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/ClientArt.h"
#include "content/UiBuilder.h"
#include "content/UiPalette.h"
#include "economy/DoubleGoldAmountLabel.h"
#include "economy/GoldAmountLabel.h"
#include "economy/GoldFloatingLabel.h"
#include "economy/GoldFloatingLabelsSpawner.h"
#include "economy/GoldRewardLabel.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

const Color gold{1.0f, 0.8f, 0.22f, 1};
// Reads on the light and the dark panels alike, where a bright gold would fade into a light one.
const Color deepGold{0.86f, 0.52f, 0.02f, 1};
const Color goldShadow{0.42f, 0.24f, 0.02f, 0.85f};
const Color panel{1, 1, 1, 0.92f};

constexpr int coinSize = 128;

// Where the floating labels' frame sits on the heads-up display: centred across, its bottom low enough
// that the tool's reach over the open mouth falls inside it.
constexpr float layerBottom = 420;
const Vector2 layerSize{1000, 800};

// A gold coin with a darker rim, a raised face with an engraved ring, and a soft shine at the top left.
std::vector<uint8_t> PaintCoin(int size) {
    const Color rim{0.78f, 0.5f, 0.06f, 1};
    const Color face{1.0f, 0.78f, 0.2f, 1};
    const Color ring{0.86f, 0.58f, 0.1f, 1};
    const Color shine{1.0f, 0.95f, 0.7f, 1};
    std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4), 0);
    const float centre = static_cast<float>(size) * 0.5f;
    const float radius = centre - 1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre;
            const float dy = static_cast<float>(y) + 0.5f - centre;
            const float r = std::hypot(dx, dy) / radius;
            Color c = r > 0.86f ? rim : face;
            if (r > 0.62f && r < 0.7f) c = ring;
            // Rows run from the bottom up, so the shine's centre has a positive y.
            const float sx = dx / radius + 0.32f;
            const float sy = dy / radius - 0.32f;
            const float glow = std::clamp(1 - std::hypot(sx, sy) / 0.38f, 0.0f, 1.0f);
            if (r <= 0.86f) c = Color::Lerp(c, shine, glow * 0.8f);
            const float coverage = std::clamp((1 - r) * radius + 0.5f, 0.0f, 1.0f);
            uint8_t* p = &pixels[static_cast<size_t>((y * size + x) * 4)];
            p[0] = static_cast<uint8_t>(std::lround(c.r * 255));
            p[1] = static_cast<uint8_t>(std::lround(c.g * 255));
            p[2] = static_cast<uint8_t>(std::lround(c.b * 255));
            p[3] = static_cast<uint8_t>(std::lround(coverage * 255));
        }
    }
    return pixels;
}

void AddCoinSprite() {
    const char* name = GoldViewsBuilder::coinSprite;
    if (Resources::Find<Sprite>(name) != nullptr) return;
    Texture2D* texture = Resources::Find<Texture2D>(name);
    if (texture == nullptr) {
        auto created = std::make_unique<Texture2D>(coinSize, coinSize, name);
        created->SetPixels(PaintCoin(coinSize));
        created->Apply();
        texture = &Resources::Add<Texture2D>(name, std::move(created));
    }
    const float size = static_cast<float>(coinSize);
    Resources::Add<Sprite>(name, std::make_unique<Sprite>(name, texture, Rect(0, 0, size, size)));
}

Image& AddCoin(GameObject& parent, Vector2 anchor, Vector2 position, float size) {
    RectTransform& coin = UiBuilder::Element(parent, "Coin", anchor, position, {size, size});
    Image& image = UiBuilder::AddImage(coin, Color::white, false);
    image.SetSprite(Resources::FindRequired<Sprite>(GoldViewsBuilder::coinSprite, "sprite"));
    image.SetPreserveAspect(true);
    return image;
}

// A number in gold over a dark copy of itself a little below and to the right, so it reads over the mouth.
void AddShadowedText(GameObject& parent, int fontSize, TextAnchor alignment) {
    RectTransform& shadow = UiBuilder::Stretch(parent, "Shadow");
    shadow.anchoredPosition = {4, -5};
    UiBuilder::AddText(shadow, "", fontSize, goldShadow, alignment);
    UiBuilder::AddText(UiBuilder::Stretch(parent, "Amount"), "", fontSize, gold, alignment);
}

// Built anchored at the spawner's bottom right corner, from where the label's positions count.
void BuildFloatingLabel(GameObject& root) {
    auto& rect = root.AddComponent<RectTransform>();
    rect.anchorMin = {1, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {360, 130};
    auto& group = root.AddComponent<CanvasGroup>();
    group.interactable = false;
    group.blocksRaycasts = false;
    AddCoin(root, {0, 0.5f}, {55, 0}, 96);
    RectTransform& text = UiBuilder::Element(root, "Text", {0, 0.5f}, {235, 0}, {250, 130});
    AddShadowedText(text.gameObject(), 88, TextAnchor::MiddleLeft);
    root.AddComponent<GoldFloatingLabel>();
}

}  // namespace

void GoldViewsBuilder::RegisterResources() {
    AddCoinSprite();
    Resources::Register(floatingLabelTemplate, BuildFloatingLabel);
}

void GoldViewsBuilder::BuildHud(GameObject& hud) {
    RegisterResources();
    const Sprite* pill = Resources::FindRequired<Sprite>(ClientArt::pill, "sprite");

    // Right of the stage number, counted from the centre so that the gap to it holds on every screen, and
    // clear of the small client by the stress bar in the top right corner.
    RectTransform& counter = UiBuilder::Element(hud, "GoldCounter", {0.5f, 1}, {285, -120}, {260, 96});
    RectTransform& shadow = UiBuilder::Stretch(counter.gameObject(), "Shadow");
    shadow.anchoredPosition = {0, -6};
    UiBuilder::AddImage(shadow, UiPalette::shade, false).SetSprite(pill);
    UiBuilder::AddImage(UiBuilder::Stretch(counter.gameObject(), "Back"), panel, false).SetSprite(pill);
    AddCoin(counter.gameObject(), {0, 0.5f}, {48, 0}, 80);
    RectTransform& amount =
        UiBuilder::Element(counter.gameObject(), "Amount", {0, 0.5f}, {170, 0}, {150, 90});
    Text& text = UiBuilder::AddText(amount, "0", 56, UiPalette::ink, TextAnchor::MiddleCenter);
    text.SetBestFit(true);
    text.SetResizeTextSizes(26, 56);
    counter.gameObject().AddComponent<GoldAmountLabel>();

    RectTransform& layer = UiBuilder::Element(hud, "GoldFloatingLabels", {0.5f, 0},
                                              {0, layerBottom + layerSize.y * 0.5f}, layerSize);
    layer.gameObject().AddComponent<GoldFloatingLabelsSpawner>().labelTemplate =
        Resources::LoadRequired(floatingLabelTemplate);
}

void GoldViewsBuilder::BuildRewardLabels(GameObject& rewardSlot, GameObject* multiplyButton) {
    RegisterResources();
    if (rewardSlot.GetComponent<RectTransform>() == nullptr) {
        Log::Error("GoldViewsBuilder: the reward slot " + rewardSlot.name + " is not an interface object");
        return;
    }

    // The coin and the amount side by side, centred as a pair in the top of the slot.
    RectTransform& reward = UiBuilder::Element(rewardSlot, "GoldReward", {0.5f, 1}, {0, -70}, {520, 130});
    AddCoin(reward.gameObject(), {0, 0.5f}, {70, 0}, 110);
    RectTransform& amount =
        UiBuilder::Element(reward.gameObject(), "Amount", {0, 0.5f}, {320, 0}, {380, 130});
    UiBuilder::AddText(amount, "", 96, deepGold, TextAnchor::MiddleLeft);
    reward.gameObject().AddComponent<GoldRewardLabel>();

    GameObject& captionParent = multiplyButton != nullptr ? *multiplyButton : rewardSlot;
    RectTransform& caption =
        multiplyButton != nullptr
            ? UiBuilder::Stretch(captionParent, "DoubleGoldCaption")
            : UiBuilder::Element(captionParent, "DoubleGoldCaption", {0.5f, 1}, {0, -190}, {720, 80});
    Text& text = UiBuilder::AddText(caption, " 看视频领取3倍奖励", 48,
                                    multiplyButton != nullptr ? Color::white : UiPalette::ink);
    text.SetBestFit(true);
    text.SetResizeTextSizes(24, 48);
    caption.gameObject().AddComponent<DoubleGoldAmountLabel>();
}
