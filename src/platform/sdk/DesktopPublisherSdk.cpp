/*
 * Builds ads and the exit dialog as panels on one canvas, which OnOverlayCreated adds to the
 * overlay object. The Show methods first ask EnsureOverlay for the overlay and give up when it or
 * the canvas is missing. Button clicks lead to CloseFullScreen, Exit or HideExitDialog. The scene
 * owns the panels and this class keeps raw pointers to them, so a pointer has to be nulled
 * whenever its panel goes, by Remove for one panel or by OnOverlayGone for all.
 */
#include "platform/sdk/DesktopPublisherSdk.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace {

// Alpha 0.94 leaves a trace of the game visible behind a full-screen panel.
const Color shroud{0.04f, 0.05f, 0.08f, 0.94f};
// Quiet, so that the stand-ins for ads do not shout over the game as the real ones would.
const Color placeholder{0.9f, 0.92f, 0.95f, 0.9f};
const Color closeColor{0.35f, 0.38f, 0.45f, 1};
const Color confirmColor{0.9f, 0.4f, 0.38f, 1};
const Color dim{0.75f, 0.78f, 0.85f, 1};
const Color ink{0.45f, 0.5f, 0.58f, 1};

// The players read Chinese, as the game's own labels. The placement's name stays on the full-screen ad,
// after a Chinese word, for the developer who wants to know which one came.
constexpr const char* rewardedTitle = "激励视频广告";
constexpr const char* interstitialTitle = "插屏广告";
constexpr const char* placementPrefix = "广告位 ";
constexpr const char* rewardEarnedText = "奖励已获得";
constexpr const char* adFinishedText = "广告已结束";
constexpr const char* closeText = "关闭";
constexpr const char* nativeText = "原生广告";
constexpr const char* bannerText = "横幅广告";
constexpr const char* exitQuestionText = "确定要退出游戏吗？";
constexpr const char* exitConfirmText = "退出";
constexpr const char* exitCancelText = "取消";

void Fill(RectTransform& rect, const Color& color, bool takesPointer) {
    auto& image = rect.gameObject().AddComponent<Image>();
    image.SetColor(color);
    image.raycastTarget = takesPointer;
}

Text& Label(RectTransform& rect, std::string text, int size, const Color& color) {
    auto& label = rect.gameObject().AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(TextAnchor::MiddleCenter);
    // A label lies over its button or panel; if it took the pointer, it could catch the press
    // meant for the button under it.
    label.raycastTarget = false;
    return label;
}

Button& LabelledButton(GameObject& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                       const Color& color, std::string text) {
    RectTransform& rect = UiLayout::Element(parent, std::move(name), anchor, position, size);
    // This image is the button's pointer surface, since the label on top takes no pointer.
    Fill(rect, color, true);
    auto& button = rect.gameObject().AddComponent<Button>();
    Label(UiLayout::Stretch(rect.gameObject(), "Label"), std::move(text), 44, Color::white);
    return button;
}

// Rounds the remaining time up, so 4.2 reads "5" and 0.1 still reads "1"; "0" appears only when
// nothing remains. Once ended is true the time is ignored and a closing text is shown, which names
// the reward for rewarded ads.
std::string CountdownText(const SimulatedPublisherSdk& sdk, bool rewarded, bool ended) {
    if (ended) return rewarded ? rewardEarnedText : adFinishedText;
    return std::to_string(static_cast<int>(std::ceil(sdk.fullScreenRemaining())));
}

}  // namespace

void DesktopPublisherSdk::OnOverlayCreated(GameObject& overlay) {
    _canvas = &overlay.AddComponent<Canvas>();
    _canvas->sortingOrder = AdOverlay::sortingOrder;
}

void DesktopPublisherSdk::OnOverlayGone() {
    // The scene frees the panels with the overlay.
    _canvas = nullptr;
    _fullScreenPanel = nullptr;
    _countdown = nullptr;
    _banner = nullptr;
    _exitDialog = nullptr;
    _natives.clear();
    _closeClick.Reset();
    _exitClicks.clear();
}

void DesktopPublisherSdk::ShowFullScreen(const FullScreen& ad) {
    if (EnsureOverlay() == nullptr || _canvas == nullptr) return;
    // An ad still on show is replaced. Its panel must go before _fullScreenPanel is overwritten
    // below, or it would stay on the canvas with no pointer left to remove it by.
    Remove(_fullScreenPanel);
    RectTransform& panel = UiLayout::Stretch(_canvas->gameObject(), "AdPanel");
    Fill(panel, shroud, true);
    GameObject& root = panel.gameObject();
    Label(UiLayout::Element(root, "AdTitle", {0.5f, 0.62f}, {0, 0}, {1000, 130}),
          ad.rewarded ? rewardedTitle : interstitialTitle, 72, Color::white);
    Label(UiLayout::Element(root, "AdPlacement", {0.5f, 0.56f}, {0, 0}, {1000, 90}),
          std::string(placementPrefix) + ad.placement, 44, dim);
    // The pointer is kept because RefreshFullScreen rewrites this text while the ad runs.
    _countdown = &Label(UiLayout::Element(root, "AdCountdown", {0.5f, 0.45f}, {0, 0}, {1000, 200}),
                        CountdownText(*this, ad.rewarded, false), 120, Color::white);
    Button& close =
        LabelledButton(root, closeButtonName, {1, 1}, {-150, -110}, {240, 120}, closeColor, closeText);
    // The click does not take the panel down itself: it hands the close to CloseFullScreen, and
    // the removal sits in HideFullScreen.
    _closeClick = close.onClick.Subscribe([this] { CloseFullScreen(); });
    _fullScreenPanel = &root;
    RaiseModalPanels();
}

void DesktopPublisherSdk::RefreshFullScreen(const FullScreen& ad) {
    // With no full-screen panel up, _countdown is null and a refresh does nothing.
    if (_countdown != nullptr) _countdown->SetText(CountdownText(*this, ad.rewarded, ad.countdownEnded));
}

void DesktopPublisherSdk::HideFullScreen() {
    // The label lives inside the panel, so its pointer goes too; otherwise a later refresh would
    // write to a freed object.
    _countdown = nullptr;
    Remove(_fullScreenPanel);
}

void DesktopPublisherSdk::ShowNative(const std::string& placement, const Rect& screenRect) {
    if (EnsureOverlay() == nullptr || _canvas == nullptr) return;
    // Showing a placement again replaces its panel, so a changed rectangle takes effect.
    HideNative(placement);
    const float scale = _canvas->scaleFactor();
    // The rectangle comes in pixels and the element is laid out in canvas units. At a scale factor
    // of 2, a 300 by 200 pixel area at (100, 40) becomes 150 by 100 at (50, 20).
    RectTransform& rect = UiLayout::Element(_canvas->gameObject(), "NativeAd_" + placement, {0, 0},
                                            screenRect.position() / scale, screenRect.size() / scale);
    // With anchor and pivot both at the bottom left, the position is that of the panel's lower
    // left corner, as in the incoming rectangle.
    rect.pivot = {0, 0};
    // A placeholder must not take the game's taps.
    Fill(rect, placeholder, false);
    Label(UiLayout::Stretch(rect.gameObject(), "Label"), nativeText, 34, ink);
    _natives[placement] = &rect.gameObject();
    RaiseModalPanels();
}

void DesktopPublisherSdk::HideNative(const std::string& placement) {
    auto found = _natives.find(placement);
    if (found == _natives.end()) return;
    Remove(found->second);
    _natives.erase(found);
}

void DesktopPublisherSdk::ShowBanner() {
    // A banner already up is kept as it is, unlike a native ad, which is rebuilt.
    if (EnsureOverlay() == nullptr || _canvas == nullptr || _banner != nullptr) return;
    RectTransform& rect = UiLayout::Stretch(_canvas->gameObject(), "BannerAd");
    // Flattens the stretched panel onto the bottom edge: the anchors span the full width but no
    // height, so a sizeDelta of 0 means full width and bannerHeight is the height itself. The
    // pivot at the bottom makes the panel rise from the edge.
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    rect.sizeDelta = {0, bannerHeight};
    Fill(rect, placeholder, false);
    Label(UiLayout::Stretch(rect.gameObject(), "Label"), bannerText, 40, ink);
    _banner = &rect.gameObject();
    RaiseModalPanels();
}

void DesktopPublisherSdk::HideBanner() {
    Remove(_banner);
}

void DesktopPublisherSdk::ShowExitDialog() {
    if (EnsureOverlay() == nullptr || _canvas == nullptr || _exitDialog != nullptr) return;
    RectTransform& panel = UiLayout::Stretch(_canvas->gameObject(), "ExitDialog");
    Fill(panel, shroud, true);
    GameObject& root = panel.gameObject();
    Label(UiLayout::Element(root, "ExitQuestion", {0.5f, 0.58f}, {0, 0}, {1000, 140}), exitQuestionText, 72,
          Color::white);
    Button& confirm = LabelledButton(root, exitConfirmButtonName, {0.5f, 0.45f}, {-170, 0}, {300, 130},
                                     confirmColor, exitConfirmText);
    Button& cancel = LabelledButton(root, exitCancelButtonName, {0.5f, 0.45f}, {170, 0}, {300, 130},
                                    closeColor, exitCancelText);
    _exitClicks.clear();
    // The dialog can be hidden from inside its own button's click because Remove leaves the
    // freeing to the end of the frame.
    _exitClicks.push_back(confirm.onClick.Subscribe([this] {
        HideExitDialog();
        Exit();
    }));
    _exitClicks.push_back(cancel.onClick.Subscribe([this] { HideExitDialog(); }));
    _exitDialog = &root;
}

void DesktopPublisherSdk::HideExitDialog() {
    Remove(_exitDialog);
}

void DesktopPublisherSdk::RaiseModalPanels() {
    // The order matters: the dialog is moved last, so it ends up above a full-screen ad when both
    // are up.
    if (_fullScreenPanel != nullptr) _fullScreenPanel->transform().SetAsLastSibling();
    if (_exitDialog != nullptr) _exitDialog->transform().SetAsLastSibling();
}

// Takes the pointer by reference and leaves it null, so a second call does nothing and the null
// checks in ShowBanner and ShowExitDialog let a new panel be built.
void DesktopPublisherSdk::Remove(GameObject*& panel) {
    if (panel == nullptr) return;
    // Out of sight and out of the pointer's way now; freed at the end of the frame.
    panel->SetActive(false);
    Destroy(*panel);
    panel = nullptr;
}
