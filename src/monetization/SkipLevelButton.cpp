#include "monetization/SkipLevelButton.h"

#include "flow/Window.h"
#include "monetization/UIAds.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

void SkipLevelButton::Awake() {
    _buttonCached = GetComponent<Button>();
    _parentWindow = GetComponentInParent<Window>();
    if (_buttonCached == nullptr) {
        Log::Error("SkipLevelButton " + name() + ": no Button on its object");
    } else {
        _subscriptions.push_back(_buttonCached->onClick.Subscribe([this] { OnClick(); }));
    }
    if (_parentWindow == nullptr) {
        Log::Error("SkipLevelButton " + name() + ": no Window above it");
    } else {
        _subscriptions.push_back(_parentWindow->Opened.Subscribe([this] { Refresh(); }));
    }
}

void SkipLevelButton::Refresh() {
    const bool available = UIAds::isRewardedAvailable(placement);
    gameObject().SetActive(available);
    SkipLevelPurchaseLocation.Raise(available);
}

void SkipLevelButton::OnClick() {
    gameObject().SetActive(false);
    SkipLevelPurchaseStarted.Raise();
    // Announced before the ad plays: the stage counts as skipped for the continue button even when the
    // ad then fails. An ad gone unready since the refresh announces nothing and calls nothing back.
    if (UIAds::isRewardedAvailable(placement)) SkipLevelRequested_start.Raise();
    UIAds::showRewarded(placement, [self = Ref<SkipLevelButton>(this)](bool earned) {
        if (self != nullptr) self->OnClosed(earned);
    });
}

void SkipLevelButton::OnClosed(bool earned) {
    if (!earned) return;
    SkipLevelRequested.Raise();
    SkipLevelPurchaseCompleted.Raise();
}
