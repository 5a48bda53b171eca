/*
 * Builds the quit window under the canvas: a dimming layer and a panel with the question, a quit
 * button, a stay button and a native ad slot. The controller for the back key goes on the canvas,
 * while the QuitGameWindow component goes on the window object once the parts it refers to exist.
 * The caller's pop-ups must be built first, because their Window pointers are copied into that
 * component.
 */
#include "content/QuitWindowBuilder.h"

#include "content/AdsBuilder.h"
#include "content/UiBuilder.h"
#include "content/UiPalette.h"
#include "flow/PhysicalButton.h"
#include "flow/PhysicalButtonController.h"
#include "flow/QuitGameButton.h"
#include "flow/QuitGameWindow.h"
#include "flow/Window.h"
#include "monetization/OriginAdsRect.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "settings/SFXButton.h"

namespace {

const Color dim{0.08f, 0.12f, 0.2f, 0.6f};
const Color panelColor{0.97f, 0.98f, 1.0f, 1};

}  // namespace

QuitGameWindow& QuitWindowBuilder::Build(GameObject& canvas, const std::vector<Window*>& blockingPopUps) {
    // Added on each call, so Build is meant to run once per canvas.
    canvas.AddComponent<PhysicalButtonController>();
    GameObject& window = UiBuilder::WindowObject(canvas, windowName);
    UiBuilder::AddImage(UiBuilder::Stretch(window, "Dim"), dim);
    RectTransform& panelRect = UiBuilder::Element(window, "Panel", {0.5f, 0.5f}, {0, 0}, {860, 760});
    UiBuilder::AddImage(panelRect, panelColor);
    GameObject& panel = panelRect.gameObject();
    UiBuilder::AddText(UiBuilder::Element(panel, "Question", {0.5f, 1}, {0, -130}, {780, 120}),
                       "确定要退出游戏吗？", 64, UiPalette::ink);
    // The two buttons sit at x -190 and 190 and are 320 wide, which leaves 60 between them.
    RectTransform& quit = UiBuilder::LabelledButton(panel, quitButtonName, {0.5f, 1}, {-190, -310},
                                                    {320, 130}, UiPalette::coral, "退出", 64);
    quit.gameObject().AddComponent<QuitGameButton>();
    quit.gameObject().AddComponent<SFXButton>();
    RectTransform& stay = UiBuilder::LabelledButton(panel, stayButtonName, {0.5f, 1}, {190, -310}, {320, 130},
                                                    UiPalette::mint, "继续游戏", 64);
    // Only the stay button gets a PhysicalButton; the quit button has QuitGameButton instead.
    stay.gameObject().AddComponent<PhysicalButton>();
    stay.gameObject().AddComponent<SFXButton>();
    RectTransform& adSlot = UiBuilder::Element(panel, "QuitNativeAd", {0.5f, 0}, {0, 150}, {200, 200});

    auto& quitWindow = window.AddComponent<QuitGameWindow>();
    quitWindow.closeButton = stay.gameObject().GetComponent<Button>();
    quitWindow.nativeAd = &AdsBuilder::AddNativeAdSlot(adSlot.gameObject());
    for (Window* popUp : blockingPopUps) quitWindow.blockingPopUps.push_back(popUp);
    // The Window component comes from WindowObject. It goes in after the caller's entries, so
    // three pop-ups passed in give a list of four.
    quitWindow.blockingPopUps.push_back(window.GetComponent<Window>());
    return quitWindow;
}
