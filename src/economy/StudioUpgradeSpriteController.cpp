/*
 * Tracks whether one decoration should be visible and switches its object at the right moment.
 * Applies records the wanted state when an upgrade names this id, and Apply carries it out.
 * Keeping the two apart lets a new upgrade wait for the next stage request.
 */
#include "economy/StudioUpgradeSpriteController.h"

#include "economy/StudioUpgrade.h"
#include "economy/StudioUpgradesController.h"
#include "flow/StagesController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

void StudioUpgradeSpriteController::Awake() {
    if (_sprite == nullptr && transform().childCount() > 0) _sprite = &transform().GetChild(0)->gameObject();
    if (_sprite == nullptr)
        Log::Error("StudioUpgradeSpriteController " + name() + ": nothing to show or hide");
    _subscriptions.push_back(
        StudioUpgradesController::StudioUpgraded.Subscribe([this](const StudioUpgrade& upgrade, bool isNew) {
            // Applies has to run first, since it also records the state: for a new upgrade nothing
            // else happens until RequestStageSpawn.
            if (Applies(upgrade.unlockSpriteId, upgrade.lockSpriteId) && !isNew) Apply();
        }));
    _subscriptions.push_back(
        StudioUpgradesController::UpgradeDoubled.Subscribe([this](const StudioUpgrade& upgrade) {
            // A doubled upgrade arrives while the window is already open, so it shows at once
            // instead of waiting for another stage.
            if (Applies(upgrade.unlockSpriteId, upgrade.lockSpriteId)) Apply();
        }));
    _subscriptions.push_back(
        StagesController::RequestStageSpawn.Subscribe([this](int, StageConfig*) { Apply(); }));
}

bool StudioUpgradeSpriteController::Applies(int unlockSpriteId, int lockSpriteId) {
    // Saved upgrades are replayed in the order they were bought, so the last one to name this id
    // decides. If one upgrade names it in both fields, showing wins.
    if (unlockSpriteId == id) {
        _isVisible = true;
        return true;
    }
    if (lockSpriteId == id) {
        _isVisible = false;
        return true;
    }
    return false;
}

void StudioUpgradeSpriteController::Apply() {
    if (GameObject* decoration = _sprite) decoration->SetActive(_isVisible);
}
