/*
 * Announces new studio upgrades in two steps: StudioUpgraded prepares the pictures and schedules
 * the display, and the next RequestStageSpawn opens the window. An upgrade that arrives while it
 * is open switches it to the two-picture layout. Closing goes through the Window's Closed event,
 * which ends the showing and raises UpgradeClaimed. _displayScheduled and _isShowing keep these
 * steps in order.
 */
#include "economy/StudioUpgradedWindow.h"

#include "economy/StudioUpgrade.h"
#include "economy/StudioUpgradesController.h"
#include "flow/StagesController.h"
#include "flow/Window.h"
#include "monetization/OriginAdsRect.h"
#include "monetization/UIAds.h"
#include "monetization/ZorPushItem.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace {

void SetOpacity(CanvasGroup* group, float alpha) {
    if (group != nullptr) group->alpha = alpha;
}

}  // namespace

void StudioUpgradedWindow::Awake() {
    _window = GetComponent<Window>();
    if (Window* window = _window) {
        _subscriptions.push_back(window->Closed.Subscribe([this] { OnClosed(); }));
    } else {
        Log::Error("StudioUpgradedWindow " + name() + ": no Window on its object");
    }
    _subscriptions.push_back(StudioUpgradesController::StudioUpgraded.Subscribe(
        [this](const StudioUpgrade& upgrade, bool isNew) { OnStudioUpgraded(upgrade, isNew); }));
    _subscriptions.push_back(StagesController::RequestStageSpawn.Subscribe(
        [this](int, StageConfig*) { OnStageSpawnRequested(); }));
    if (Button* button = closeButton) {
        _subscriptions.push_back(button->onClick.Subscribe([this] {
            // Presses count only once OnStageSpawnRequested has opened the window; OnClosed then
            // does the cleanup.
            if (Window* window = _window; window != nullptr && _isShowing) window->Close();
        }));
    }
    if (GameObject* doubling = _doubleRewardButton) {
        if (Button* button = doubling->GetComponent<Button>())
            _subscriptions.push_back(button->onClick.Subscribe([this] { DoubleReward(); }));
    }
}

void StudioUpgradedWindow::OnDestroy() {
    // The static flag outlives this component, so a window destroyed while open has to clear it.
    // One that is not showing leaves it alone.
    if (_isShowing) isShowing = false;
}

void StudioUpgradedWindow::OnStudioUpgraded(const StudioUpgrade& upgrade, bool isNew) {
    // Bought before this run: the studio shows it already, there is nothing to announce.
    if (!isNew) return;
    // Not open yet: reset to the single layout and wait. A further upgrade before the opening
    // replaces the picture set here.
    if (!_isShowing) {
        StudioUpgradePurchaseLocation.Raise(false);
        if (GameObject* button = _doubleRewardButton) button->SetActive(false);
        if (GameObject* label = _rewardDoubledLabel) label->SetActive(false);
        _displayScheduled = true;
        if (Image* image = upgradeImage_single) image->SetSprite(upgrade.upgradeSprite);
        SetOpacity(singleRewardWindow, 1);
        SetOpacity(doubleRewardWindow, 0);
        return;
    }
    Image* single = upgradeImage_single;
    // The single image still holds the first upgrade's sprite from when it was scheduled, so it
    // supplies the first of the pair.
    if (Image* first = upgradeImage_multiple1)
        first->SetSprite(single != nullptr ? single->sprite() : nullptr);
    if (Image* second = upgradeImage_multiple2) second->SetSprite(upgrade.upgradeSprite);
    SetOpacity(singleRewardWindow, 0);
    SetOpacity(doubleRewardWindow, 1);
    // Raised again for the second upgrade, which also restarts the delay of the particle burst.
    UpgradeDisplayed.Raise();
}

void StudioUpgradedWindow::OnStageSpawnRequested() {
    // Stage requests come without an upgrade too; only a scheduled one opens the window, and only
    // once.
    if (!_displayScheduled) return;
    isShowing = true;
    if (Window* window = _window) window->Open();
    _displayScheduled = false;
    _isShowing = true;
    UpgradeDisplayed.Raise();
    UIAds::OpenOriginAds();
    ZorPushItem::HideCurrentZorPushItem();
}

void StudioUpgradedWindow::OnClosed() {
    // A Closed event outside a showing is ignored, so each showing raises UpgradeClaimed at most
    // once.
    if (!_isShowing) return;
    _isShowing = false;
    isShowing = false;
    UpgradeClaimed.Raise();
    OriginAdsRect::HideAds();
    ZorPushItem::ShowCurrentZorPushItem();
}

void StudioUpgradedWindow::DoubleReward() {
    // Hidden before the purchase is announced, so that it cannot be pressed twice. Nothing is
    // granted here: the extra upgrade comes from StudioUpgradesController when
    // DoubleRewardRequested is raised.
    if (GameObject* button = _doubleRewardButton) button->SetActive(false);
    StudioUpgradePurchaseStarted.Raise();
}
