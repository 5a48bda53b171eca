/*
 * Turns a click in the finished-stage window into a request for the next stage, followed by an
 * interstitial when one is due. Stage and offer events record the result, the stage number and the
 * flags that choose the placement, and each stage start clears the result and the flags. The
 * window's own events hold back when clicks count and when the button is seen.
 */
#include "flow/ContinueButton.h"

#include "flow/FontMrg.h"
#include "flow/StageFinishedWindow.h"
#include "flow/StagesController.h"
#include "flow/Window.h"
#include "monetization/DoubleGoldButton.h"
#include "monetization/SkipLevelButton.h"
#include "monetization/UIAds.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Vector2.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void ContinueButton::Awake() {
    _button = GetComponent<Button>();
    _buttonImage = GetComponent<Image>();
    _parentWindow = GetComponentInParent<Window>();
    _label = GetComponentInChildren<Text>(true);
    _transformCached = GetComponent<RectTransform>();
    if (_button == nullptr) {
        Log::Error("ContinueButton " + name() + ": no Button on its object");
    } else {
        _subscriptions.push_back(_button->onClick.Subscribe([this] { OnClick(); }));
    }
    if (_parentWindow == nullptr) {
        Log::Error("ContinueButton " + name() + ": no Window above it");
    } else {
        // Restarts the guard at every opening; Update never stops counting down, so without this
        // the timer would long be below zero and the first click would count at once.
        _subscriptions.push_back(_parentWindow->Opened.Subscribe([this] { _interactiveTimer = 1; }));
    }
    _subscriptions.push_back(StagesController::StageStarted.Subscribe([this](int, StageConfig*) {
        _usedSkipTage = false;
        success = false;
        doubleGoldClick = false;
    }));
    _subscriptions.push_back(StagesController::StageFinished.Subscribe([this](int stage, bool succeeded,
                                                                              bool) {
        stageId = stage;
        success = succeeded;
        if (_transformCached != nullptr) {
            _transformCached->anchoredPosition = Vector2(0, succeeded ? successPosition : failurePosition);
        }
        if (_label != nullptr)
            _label->SetText(FontMrg::GetObjectInfoByID(succeeded ? successTextId : failureTextId));
    }));
    _subscriptions.push_back(
        SkipLevelButton::SkipLevelRequested_start.Subscribe([this] { _usedSkipTage = true; }));
    _subscriptions.push_back(
        DoubleGoldButton::DoubleGoldPurchaseStarted.Subscribe([this] { doubleGoldClick = true; }));
    _subscriptions.push_back(StageFinishedWindow::BtnsActive.Subscribe([this] {
        SetShown(false);
        Invoke(hiddenTime, [this] { SetShown(true); });
    }));
}

void ContinueButton::Update() {
    _interactiveTimer -= Time::deltaTime();
}

// The label goes with the image: a bare caption without its button would read as a dead control.
void ContinueButton::SetShown(bool shown) {
    // Only the parts are disabled, not the object, so this component stays in place to show them
    // again.
    if (_buttonImage != nullptr) _buttonImage->SetEnabled(shown);
    if (_button != nullptr) _button->SetEnabled(shown);
    if (_label != nullptr) _label->SetEnabled(shown);
}

const char* ContinueButton::InterstitialPlacement() const {
    // The order of the checks matters. A lost stage 5 gives "level_fail" even after a skip was
    // requested, since the skip flag is read only for a success, while a started double-gold offer
    // rules out both placements.
    if (doubleGoldClick || stageId < 3) return "";
    if (!success) return "level_fail";
    return _usedSkipTage ? "" : "level_win";
}

void ContinueButton::OnClick() {
    // A click during the guard is dropped, not kept for later.
    if (_interactiveTimer > 0) return;
    // Decided before the request, whose listeners build the next stage.
    const char* placement = InterstitialPlacement();
    // If a listener starts the stage right here, StageStarted resets success, and a win looked up
    // afterwards would read as "level_fail".
    RequestNextStage.Raise();
    if (*placement != '\0') ShowInterstitial(placement);
}

void ContinueButton::ShowInterstitial(const char* placement) {
    UIAds::showInterstitial(placement);
}
