/*
 * Turns one click into a whole skip: purchase started, skip requested and purchase completed are
 * raised in that order within the same call. The button and the window are subscribed to
 * separately, so if one is missing, the other still works.
 */
#include "debug/SkipLevelButtonDebug.h"

#include "flow/Window.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

void SkipLevelButtonDebug::Awake() {
    _buttonCached = GetComponent<Button>();
    _parentWindow = GetComponentInParent<Window>();
    if (_buttonCached == nullptr) {
        Log::Error("SkipLevelButtonDebug " + name() + ": no Button on its object");
    } else {
        _subscriptions.push_back(_buttonCached->onClick.Subscribe([this] { OnClick(); }));
    }
    if (_parentWindow == nullptr) {
        Log::Error("SkipLevelButtonDebug " + name() + ": no Window above it");
    } else {
        _subscriptions.push_back(_parentWindow->Opened.Subscribe([this] { OnWindowOpened(); }));
    }
}

void SkipLevelButtonDebug::OnWindowOpened() {
    // The subscription lives as long as the component, so an opening can bring back an object that
    // OnClick has hidden.
    gameObject().SetActive(true);
    SkipLevelPurchaseLocation.Raise(true);
}

void SkipLevelButtonDebug::OnClick() {
    // Hidden before the events, so a handler that reopens the window leaves the button showing.
    gameObject().SetActive(false);
    SkipLevelPurchaseStarted.Raise();
    SkipLevelRequested.Raise();
    SkipLevelPurchaseCompleted.Raise();
}
