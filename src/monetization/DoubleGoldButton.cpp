/*
 * Runs the gold offer through one cycle per stage. The stage request picks the picture, a win
 * refreshes the offer by ad readiness, and a loss hides it. A click locks the button and plays the
 * ad; the result either unlocks it for another try or hides the offer and asks for the gold
 * through MultiplyGoldRequested. The gold itself is added elsewhere.
 */
#include "monetization/DoubleGoldButton.h"

#include "flow/StagesController.h"
#include "game/StageConfig.h"
#include "monetization/UIAds.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

void DoubleGoldButton::Awake() {
    _buttonCached = GetComponent<Button>();
    _buttonImage = GetComponent<Image>();
    _canvasGroup = GetComponent<CanvasGroup>();
    if (_buttonCached == nullptr) {
        Log::Error("DoubleGoldButton " + name() + ": no Button on its object");
    } else {
        _subscriptions.push_back(_buttonCached->onClick.Subscribe([this] { OnClick(); }));
    }
    if (_buttonImage == nullptr) Log::Error("DoubleGoldButton " + name() + ": no Image on its object");
    if (_canvasGroup == nullptr) Log::Error("DoubleGoldButton " + name() + ": no CanvasGroup on its object");
    _subscriptions.push_back(StagesController::RequestStageSpawn.Subscribe([this](int, StageConfig* stage) {
        // A request without a stage record counts as an ordinary stage.
        const bool bonus = stage != nullptr && stage->bonusLevel;
        if (_buttonImage != nullptr) _buttonImage->SetSprite(bonus ? bonusSprite : defaultSprite);
    }));
    _subscriptions.push_back(StagesController::StageFinished.Subscribe([this](int, bool success, bool) {
        if (success) {
            Refresh();
        } else {
            Hide();
        }
    }));
}

// Called after a won stage, when the ad's readiness is asked afresh.
void DoubleGoldButton::Refresh() {
    const bool available = UIAds::isRewardedAvailable(placement);
    if (_canvasGroup != nullptr) {
        _canvasGroup->alpha = available ? 1.0f : 0.0f;
        _canvasGroup->interactable = available;
    }
    // Undoes the lock left by the last click, which an earned ad does not release; without this
    // the offer would work only once. While no ad is ready, the canvas group still blocks it.
    if (_buttonCached != nullptr) _buttonCached->interactable = true;
    // Raised with either answer, so listeners also learn of a win without an offer.
    DoubleGoldPurchaseLocation.Raise(available);
}

void DoubleGoldButton::Hide() {
    if (_canvasGroup == nullptr) return;
    _canvasGroup->alpha = 0;
    _canvasGroup->interactable = false;
}

void DoubleGoldButton::OnClick() {
    // Until the ad's result; an ad gone unready since the refresh gives none, which leaves the offer dead
    // until the next won stage.
    if (_buttonCached != nullptr) _buttonCached->interactable = false;
    DoubleGoldPurchaseStarted.Raise();
    // The result may come after this component is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    UIAds::showRewarded(placement, [self = Ref<DoubleGoldButton>(this)](bool earned) {
        if (self != nullptr) self->OnClosed(earned);
    });
}

void DoubleGoldButton::OnClosed(bool earned) {
    if (!earned) {
        // Declined or failed: the offer can be tried again.
        if (_buttonCached != nullptr) _buttonCached->interactable = true;
        return;
    }
    // Hidden before the request is raised, so listeners find the offer already closed.
    Hide();
    MultiplyGoldRequested.Raise();
}
