/*
 * Builds two pieces of interface as object trees under a parent the caller passes in, and returns
 * the component that drives each. Both follow one pattern: a holder that stays active carries the
 * component, while the part the player sees is a child that starts switched off. The component
 * gets its references here, right after it is added, so a renamed or moved child needs no lookup
 * changed elsewhere.
 */
#include "content/HotItemWindowBuilder.h"

#include "content/ClientArt.h"
#include "content/UiBuilder.h"
#include "content/UiPalette.h"
#include "monetization/MoreGameButton.h"
#include "monetization/PushHotItemWindow.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "settings/SFXButton.h"

namespace {

const Color dim{0.08f, 0.12f, 0.2f, 0.5f};
const Color panelColor{1.0f, 0.97f, 0.9f, 1};
const Color itemColor{0.99f, 0.72f, 0.3f, 1};

}  // namespace

PushHotItemWindow& HotItemWindowBuilder::Build(GameObject& canvas) {
    RectTransform& holder = UiBuilder::Stretch(canvas, "HotItem");
    GameObject& window = UiBuilder::Stretch(holder.gameObject(), windowName).gameObject();
    UiBuilder::AddImage(UiBuilder::Stretch(window, "Dim"), dim);
    RectTransform& panelRect = UiBuilder::Element(window, "Panel", {0.5f, 0.5f}, {0, 60}, {760, 820});
    UiBuilder::AddImage(panelRect, panelColor);
    GameObject& panel = panelRect.gameObject();
    // Elements are placed by their centre: the title spans 35 to 145 units below the panel's top,
    // and the item starts at 410 - 230 = 180, leaving a gap of 35.
    UiBuilder::AddText(UiBuilder::Element(panel, "Title", {0.5f, 1}, {0, -90}, {700, 110}), "热门推荐", 68,
                       UiPalette::ink);
    // Where the publisher's item view goes; a placeholder card stands for it here.
    RectTransform& item = UiBuilder::Element(panel, "PushItem", {0.5f, 0.5f}, {0, -30}, {520, 520});
    UiBuilder::AddImage(item, itemColor, false);
    UiBuilder::AddText(UiBuilder::Stretch(item.gameObject(), "Label"), "推广内容", 56, Color::white);
    RectTransform& close = UiBuilder::LabelledButton(panel, closeButtonName, {1, 1}, {-60, -60}, {100, 100},
                                                     UiPalette::coral, "×", 72);
    SFXButton& closing = close.gameObject().AddComponent<SFXButton>();
    // Two separate flags, so both are set; the more-games button keeps the defaults.
    closing.isPositive = false;
    closing.isNegative = true;

    auto& hot = holder.gameObject().AddComponent<PushHotItemWindow>();
    hot.window = &window;
    hot.pushItem = &item.gameObject();
    hot.closeButton = close.gameObject().GetComponent<Button>();
    // Hidden on its own as well as with the window, so activating the window alone does not show
    // the item.
    item.gameObject().SetActive(false);
    window.SetActive(false);
    return hot;
}

MoreGameButton& HotItemWindowBuilder::BuildMoreGamesButton(GameObject& finishWindow) {
    RectTransform& holder = UiBuilder::Element(finishWindow, "MoreGames", {0, 0}, {170, 260}, {220, 120});
    RectTransform& button = UiBuilder::LabelledButton(holder.gameObject(), moreGamesButtonName, {0.5f, 0.5f},
                                                      {0, 0}, {220, 120}, UiPalette::mint, "更多游戏", 44);
    button.gameObject().AddComponent<SFXButton>();
    auto& more = holder.gameObject().AddComponent<MoreGameButton>();
    more.btn = button.gameObject().GetComponent<Button>();
    // Only the button is hidden; the holder with the component stays active.
    button.gameObject().SetActive(false);
    return more;
}
