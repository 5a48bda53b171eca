/*
 * Ties the options window to the rest of the game. The buttons only open or close the Window
 * component; the tool lock, the ad and the cross-promotion slot are handled on its Opened and
 * Closed events, so they follow however the window was opened or closed.
 */
#include "settings/OptionsWindow.h"

#include "flow/Window.h"
#include "monetization/OriginAdsRect.h"
#include "monetization/UIAds.h"
#include "monetization/ZorPushItem.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

void OptionsWindow::Awake() {
    _parentWindow = GetComponent<Window>();
    Window* window = _parentWindow;
    if (window == nullptr) {
        Log::Error("OptionsWindow " + name() + ": no Window on its object");
        return;
    }
    _subscriptions.push_back(window->Opened.Subscribe([this] { OnOpened(); }));
    _subscriptions.push_back(window->Closed.Subscribe([this] { OnClosed(); }));
    // Unset entries in the list are skipped, and a press while the window is already open does
    // nothing.
    for (const Ref<Button>& open : openButtons) {
        if (Button* button = open) {
            _subscriptions.push_back(button->onClick.Subscribe([this] {
                if (Window* shown = _parentWindow; shown != nullptr && !shown->IsOpened()) shown->Open();
            }));
        }
    }
    if (Button* button = closeButton) {
        _subscriptions.push_back(button->onClick.Subscribe([this] {
            if (Window* shown = _parentWindow; shown != nullptr && shown->IsOpened()) shown->Close();
        }));
    }
}

void OptionsWindow::OnDestroy() {
    // The flag is static and outlives the object; destroyed while open, the window would otherwise
    // leave it true.
    isShowing = false;
}

void OptionsWindow::OnOpened() {
    isShowing = true;
    RequestToolMovementLock.Raise(true);
    if (OriginAdsRect* own = nativeAd) {
        own->ShowAds();
    } else {
        UIAds::OpenOriginAds();
    }
    ZorPushItem::HideCurrentZorPushItem();
}

// Undoes each step of OnOpened, so a step added there needs its counterpart here.
void OptionsWindow::OnClosed() {
    isShowing = false;
    RequestToolMovementLock.Raise(false);
    OriginAdsRect::HideAds();
    ZorPushItem::ShowCurrentZorPushItem();
}
