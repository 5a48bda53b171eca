/*
 * Opens and closes the shop window and switches between its teeth, gems and chairs pages. A
 * RequestShopWindow event opens it, showing ads and hiding the current ZorPushItem, and OnClose
 * reverses this. Start and each tab button show one page and hide the others through one method
 * per page, and these share ShowSet for the button, its two state objects and the page.
 */
#include "economy/ShopWindow.h"

#include "economy/OpenShopButton.h"
#include "flow/Window.h"
#include "monetization/OriginAdsRect.h"
#include "monetization/UIAds.h"
#include "monetization/ZorPushItem.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

void ShopWindow::Awake() {
    _windowCached = GetComponent<Window>();
    if (_windowCached == nullptr) Log::Error("ShopWindow " + name() + ": no Window on its object");
    _subscriptions.push_back(
        OpenShopButton::RequestShopWindow.Subscribe([this] { OnShopWindowRequested(); }));
    // Null buttons are skipped. The stored callback copies handler, which as a parameter is gone
    // once this lambda returns.
    auto onClick = [this](const Ref<Button>& button, void (ShopWindow::*handler)()) {
        if (Button* b = button)
            _subscriptions.push_back(b->onClick.Subscribe([this, handler] { (this->*handler)(); }));
    };
    onClick(_teethButton, &ShopWindow::OnTeethButtonClicked);
    onClick(_gemsButton, &ShopWindow::OnGemsButtonClicked);
    onClick(_chairsButton, &ShopWindow::OnChairsButtonClicked);
    onClick(closeButton, &ShopWindow::OnClose);
}

void ShopWindow::Start() {
    ShowTeethSet(true);
    ShowGemsSet(false);
    ShowChairsSet(false);
}

void ShopWindow::OnDestroy() {
    isShowing = false;
}

void ShopWindow::OnShopWindowRequested() {
    isShowing = true;
    if (Window* window = _windowCached) window->Open();
    // Either the set nativeAd or the origin ads are opened, not both.
    if (nativeAd != nullptr) {
        nativeAd->ShowAds();
    } else {
        UIAds::OpenOriginAds();
    }
    ZorPushItem::HideCurrentZorPushItem();
}

void ShopWindow::OnClose() {
    // A close while nothing is showing ends here, so it does not hide ads or bring back the
    // ZorPushItem.
    if (!isShowing) return;
    isShowing = false;
    if (Window* window = _windowCached) window->Close();
    OriginAdsRect::HideAds();
    ZorPushItem::ShowCurrentZorPushItem();
}

void ShopWindow::OnTeethButtonClicked() {
    ShowTeethSet(true);
    ShowGemsSet(false);
    ShowChairsSet(false);
}

void ShopWindow::OnGemsButtonClicked() {
    ShowTeethSet(false);
    ShowGemsSet(true);
    ShowChairsSet(false);
}

void ShopWindow::OnChairsButtonClicked() {
    ShowTeethSet(false);
    ShowGemsSet(false);
    ShowChairsSet(true);
}

void ShopWindow::ShowTeethSet(bool shouldShow) {
    ShowSet(shouldShow, _teethButton, _teethActiveState, _teethInactiveState, _teethSetWindow);
    // Only the page being shown sets the separators, so the hiding calls around it cannot undo
    // them, whatever their order.
    if (shouldShow) SetSeparators(false, true);
}

void ShopWindow::ShowGemsSet(bool shouldShow) {
    ShowSet(shouldShow, _gemsButton, _gemsActiveState, _gemsInactiveState, _gemsSetWindow);
    if (shouldShow) SetSeparators(false, false);
}

void ShopWindow::ShowChairsSet(bool shouldShow) {
    // The chairs page is optional: without one, its button and state objects are left untouched.
    if (_chairsSetWindow == nullptr) return;
    ShowSet(shouldShow, _chairsButton, _chairsActiveState, _chairsInactiveState, _chairsSetWindow);
    if (shouldShow) SetSeparators(true, false);
}

void ShopWindow::ShowSet(bool shouldShow, Button* button, GameObject* active, GameObject* inactive,
                         Window* page) {
    // The tab of the open page cannot be pressed again. Button and state objects may each be null,
    // and those present are updated even without a page.
    if (button != nullptr) button->interactable = !shouldShow;
    if (active != nullptr) active->SetActive(shouldShow);
    if (inactive != nullptr) inactive->SetActive(!shouldShow);
    if (page == nullptr) return;
    if (shouldShow) {
        page->OpenInstantly();
    } else {
        page->CloseInstantly();
    }
}

void ShopWindow::SetSeparators(bool left, bool right) {
    if (GameObject* separator = separatorLeft) separator->SetActive(left);
    if (GameObject* separator = separatorRight) separator->SetActive(right);
}
