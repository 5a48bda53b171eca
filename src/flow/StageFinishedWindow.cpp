/*
 * Opens the finish window when a stage ends and closes it when another is requested. In between, a
 * delayed call reveals the buttons, raises BtnsActive and opens the native ad. The id of that call
 * is kept in _buttonsCall, so that a new finish or a new request can cancel it.
 */
#include "flow/StageFinishedWindow.h"

#include "flow/StagesController.h"
#include "flow/Window.h"
#include "monetization/OriginAdsRect.h"
#include "monetization/SkipLevelButton.h"
#include "monetization/UIAds.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

void StageFinishedWindow::Awake() {
    _targetWindow = GetComponent<Window>();
    if (_targetWindow == nullptr) {
        Log::Error("StageFinishedWindow " + name() + ": no Window on its object");
    } else {
        // Passes the window's own opening on as a static event, so listeners need no reference to
        // this instance.
        _subscriptions.push_back(_targetWindow->Opened.Subscribe([] { BecameActive.Raise(); }));
    }
    if (_btnsObject == nullptr) Log::Error("StageFinishedWindow " + name() + ": no buttons object set");
    _subscriptions.push_back(
        StagesController::StageStarted.Subscribe([this](int, StageConfig*) { _usedSkipTage = false; }));
    _subscriptions.push_back(StagesController::StageFinished.Subscribe(
        [this](int, bool success, bool) { OnStageFinished(success); }));
    _subscriptions.push_back(StagesController::RequestStageSpawn.Subscribe(
        [this](int, StageConfig*) { OnStageSpawnRequested(); }));
    _subscriptions.push_back(
        SkipLevelButton::SkipLevelRequested_start.Subscribe([this] { _usedSkipTage = true; }));
}

void StageFinishedWindow::OnStageFinished(bool success) {
    for (GameObject* view : successViews) {
        if (view != nullptr) view->SetActive(success);
    }
    for (GameObject* view : failureViews) {
        if (view != nullptr) view->SetActive(!success);
    }
    // Both delays count from this moment: the window starts to open at 3 seconds and the buttons
    // follow at 5, 2 seconds later.
    if (_targetWindow != nullptr) _targetWindow->Open(openDelay);
    if (_btnsObject != nullptr) _btnsObject->SetActive(false);
    // Stops a call left from an earlier finish, so that the buttons' event is not raised twice.
    StopRoutine(_buttonsCall);
    _buttonsCall = Invoke(buttonsDelay, [this] { ShowButtons(); });
}

void StageFinishedWindow::ShowButtons() {
    _buttonsCall = 0;
    // Shown before the event: the buttons' own delayed calls cannot start on an inactive object.
    if (_btnsObject != nullptr) _btnsObject->SetActive(true);
    BtnsActive.Raise();
    OpenNativeAd();
}

void StageFinishedWindow::OnStageSpawnRequested() {
    // The first request is let pass: StagesController raises one at its Start, before a stage has
    // finished, when there is nothing to close.
    if (_firstLaunch) {
        _firstLaunch = false;
        return;
    }
    // A stage asked for before the buttons' moment must not bring them, or the native ad, over the menu.
    StopRoutine(_buttonsCall);
    _buttonsCall = 0;
    if (_targetWindow != nullptr) _targetWindow->Close();
    HideNativeAd();
}

// The native ad goes in the window's NativeAdSlot.
void StageFinishedWindow::OpenNativeAd() {
    UIAds::OpenOriginAds();
}

void StageFinishedWindow::HideNativeAd() {
    OriginAdsRect::HideAds();
}
