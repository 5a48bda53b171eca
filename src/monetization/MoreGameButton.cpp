/*
 * Hides the more-games button whenever a stage is requested or started, and on the oppo channel
 * brings it back after a stage ends, won or lost. A click opens the publisher's page.
 */
#include "monetization/MoreGameButton.h"

#include "flow/StagesController.h"
#include "monetization/UIAds.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"

void MoreGameButton::Awake() {
    _subscriptions.push_back(
        StagesController::RequestStageSpawn.Subscribe([this](int, StageConfig*) { SetShown(false); }));
    _subscriptions.push_back(
        StagesController::StageStarted.Subscribe([this](int, StageConfig*) { SetShown(false); }));
    _subscriptions.push_back(StagesController::StageFinished.Subscribe([this](int, bool, bool) {
        if (UIAds::IsOppoChannel()) Show();
    }));
    // Without a button there is no click to listen to, and SetShown does nothing.
    if (Button* button = btn)
        _subscriptions.push_back(button->onClick.Subscribe([] { PublisherSdk::Current().OpenMoreGames(); }));
}

void MoreGameButton::Show() {
    // Returns at once; the button appears showDelay, 3, later.
    Invoke(showDelay, [this] { SetShown(true); });
}

void MoreGameButton::SetShown(bool shown) {
    if (Button* button = btn) button->gameObject().SetActive(shown);
}
