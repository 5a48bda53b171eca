#include "content/GuideBuilder.h"

#include "content/ClientArt.h"
#include "content/UiBuilder.h"
#include "content/UiPalette.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tutorial/GuideMrg.h"
#include "tutorial/GuidePointer.h"
#include "tutorial/GuideUI.h"
#include "tutorial/MaskImage.h"

namespace {

// A hand: a white fingertip disc that plays its gesture from the hole outwards.
GameObject& BuildPointer(GameObject& parent, const char* name, Vector2 swipe) {
    RectTransform& root = UiBuilder::Element(parent, name, {0.5f, 0.5f}, {0, 0}, {10, 10});
    RectTransform& hand = UiBuilder::Element(root.gameObject(), "Hand", {0.5f, 0.5f}, {0, 0}, {110, 110});
    const Sprite* disc = Resources::FindRequired<Sprite>(ClientArt::disc, "sprite");
    RectTransform& ring = UiBuilder::Stretch(hand.gameObject(), "Ring");
    UiBuilder::AddImage(ring, UiPalette::coral, false).SetSprite(disc);
    RectTransform& tip = UiBuilder::Element(hand.gameObject(), "Tip", {0.5f, 0.5f}, {0, 0}, {70, 70});
    UiBuilder::AddImage(tip, Color::white, false).SetSprite(disc);
    auto& pointer = root.gameObject().AddComponent<GuidePointer>();
    pointer.hand = &hand;
    pointer.swipe = swipe;
    root.gameObject().SetActive(false);
    return root.gameObject();
}

}  // namespace

void GuideBuilder::Build(GameObject& canvas) {
    RectTransform& root = UiBuilder::Stretch(canvas, "Guide");
    // Under the darkening: what a touch through the hole lands on, which ends the step.
    RectTransform& click = UiBuilder::Stretch(root.gameObject(), "ClickToStartBtn");
    UiBuilder::AddImage(click, Color(0, 0, 0, 0));
    Button& clickButton = click.gameObject().AddComponent<Button>();

    RectTransform& maskRect = UiBuilder::Stretch(root.gameObject(), "MaskImage");
    MaskImage& mask = maskRect.gameObject().AddComponent<MaskImage>();
    mask.SetColor(Color(0, 0, 0, 0.6f));
    // Cleared: out of sight and letting every touch through until a step cuts its hole.
    mask.raycastTarget = false;
    mask.SetEnabled(false);

    GameObject& rightUp = BuildPointer(root.gameObject(), "ani_right_up", {160, 160});
    GameObject& down = BuildPointer(root.gameObject(), "ani_down", {0, -200});
    GameObject& up = BuildPointer(root.gameObject(), "ani_up", {0, 200});
    GameObject& tap = BuildPointer(root.gameObject(), "ani_click", {0, 0});

    RectTransform& tipRect = UiBuilder::Element(root.gameObject(), "GuideTip", {0.5f, 0.5f}, {0, 0}, {900, 110});
    Text& tip = UiBuilder::AddText(tipRect, "", 60, Color::white);
    tip.raycastTarget = false;

    auto& guide = root.gameObject().AddComponent<GuideMrg>();
    guide.maskImage = &mask;
    guide.clickToStartBtn = &clickButton;
    guide.ani_right_up = &rightUp;
    guide.ani_down = &down;
    guide.ani_up = &up;
    guide.ani_click = &tap;
    guide.guideTip = &tip;
    // This game's mouth is a twentieth of the size the anchor offsets were drawn for.
    guide.anchorOffsetScale = 0.05f;

    // The first stage's greeting: it lets every touch through, and goes at the first one.
    RectTransform& greetingRoot = UiBuilder::Stretch(canvas, "GuideUI");
    RectTransform& panel = UiBuilder::Element(greetingRoot.gameObject(), "GuideUIPanel", {0.5f, 0.62f}, {0, 0},
                                              {900, 200});
    UiBuilder::AddImage(panel, Color(0.1f, 0.2f, 0.3f, 0.75f), false);
    RectTransform& line = UiBuilder::Stretch(panel.gameObject(), "GuideUIText");
    UiBuilder::AddText(line, "拖动工具到牙齿上，治好每一颗牙", 52, Color::white).raycastTarget = false;
    RectTransform& close = UiBuilder::Element(panel.gameObject(), "GuideUIButton", {1, 1}, {-10, -10}, {70, 70});
    UiBuilder::AddImage(close, UiPalette::coral).SetSprite(Resources::FindRequired<Sprite>(ClientArt::disc, "sprite"));
    Button& closeButton = close.gameObject().AddComponent<Button>();
    auto& greeting = greetingRoot.gameObject().AddComponent<GuideUI>();
    greeting.btn = &closeButton;
    greeting.panel = &panel.gameObject();
    panel.gameObject().SetActive(false);
}
