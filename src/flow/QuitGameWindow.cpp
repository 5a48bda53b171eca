#include "flow/QuitGameWindow.h"

#include <algorithm>

#include "economy/ShopWindow.h"
#include "economy/StudioUpgradedWindow.h"
#include "flow/PhysicalButtonController.h"
#include "flow/Window.h"
#include "monetization/OriginAdsRect.h"
#include "monetization/UIAds.h"
#include "monetization/ZorPushItem.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"
#include "settings/OptionsWindow.h"

void QuitGameWindow::Awake() {
    _window = GetComponent<Window>();
    if (_window == nullptr) Log::Error("QuitGameWindow " + name() + ": no Window on its object");
    _subscriptions.push_back(
        PhysicalButtonController::ButtonPressed.Subscribe([this](KeyCode key) { OnButtonPressed(key); }));
    if (Button* button = closeButton)
        _subscriptions.push_back(button->onClick.Subscribe([this] { OnClose(); }));
}

void QuitGameWindow::Update() {
    if (Input::GetKeyDown(KeyCode::I)) UIAds::isInternetReady = !UIAds::isInternetReady;
}

void QuitGameWindow::OnButtonPressed(KeyCode key) {
    if (key != KeyCode::Escape) return;
    const bool blocked =
        std::any_of(blockingPopUps.begin(), blockingPopUps.end(), [](const Ref<Window>& popUp) {
            const Window* window = popUp;
            return window != nullptr && window->IsOpened();
        });
    // Whether a pop-up is in the way is read now, before its own back button closes it in this raise; the
    // question comes after the raise, so that the stay button's back key does not answer it at once.
    if (!blocked) _askPending = true;
}

void QuitGameWindow::LateUpdate() {
    if (!_askPending) return;
    _askPending = false;
    Ask();
}

void QuitGameWindow::Ask() {
    PublisherSdk& sdk = PublisherSdk::Current();
    if (sdk.HasExitDialog()) {
        sdk.OpenExitDialog();
    } else {
        if (Window* window = _window) window->Open();
        if (OriginAdsRect* own = nativeAd) {
            own->ShowAds();
        } else {
            UIAds::OpenOriginAds();
        }
        UIAds::showInterstitial(interstitialPlacement);
        ZorPushItem::HideCurrentZorPushItem();
    }
    // The player may well leave from here: whatever is stored reaches the disk now.
    Prefs::Save();
}

void QuitGameWindow::OnClose() {
    if (Window* window = _window) window->Close();
    if (!OptionsWindow::isShowing && !ShopWindow::isShowing && !StudioUpgradedWindow::isShowing)
        ZorPushItem::ShowCurrentZorPushItem();
    OriginAdsRect::HideAds();
}
