/*
 * Raises a request to unlock a random skin of its kind on a click, and works out from price,
 * balance and unlock state whether it can be pressed. Price and gold changes arrive as events that
 * lead to RefreshButton.
 */
#include "economy/UnlockSkinButton.h"

#include "economy/GoldController.h"
#include "economy/SkinsController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

void UnlockSkinButton::Awake() {
    _button = GetComponent<Button>();
    if (_button == nullptr) {
        Log::Error("UnlockSkinButton " + name() + ": no Button on its object");
    } else {
        _subscriptions.push_back(
            _button->onClick.Subscribe([this] { UnlockRandomSkinRequested.Raise(type); }));
    }
    _subscriptions.push_back(GoldController::GoldAmountChanged.Subscribe([this](int) { RefreshButton(); }));
    _subscriptions.push_back(SkinsController::SkinPriceChanged.Subscribe([this](SkinType kind, int price) {
        if (kind != type) return;
        _currentPrice = price;
        RefreshButton();
    }));
    // Switches off at once; the button comes back only through a later RefreshButton that finds
    // the unlock over.
    _subscriptions.push_back(SkinsController::SkinUnlockingStarted.Subscribe([this](SkinType kind) {
        if (kind == type && _button != nullptr) _button->interactable = false;
    }));
    RefreshButton();
}

void UnlockSkinButton::RefreshButton() {
    if (_button == nullptr) return;
    // A balance change while an unlock completes must not offer a second one of the same kind.
    const SkinsController* skins = SkinsController::instance;
    const bool unlocking = skins != nullptr && skins->IsUnlocking(type);
    // A price of 0, the value before the first price event, keeps the button off. At price 100, a
    // balance of 100 enables it and 99 does not.
    _button->interactable =
        _currentPrice != 0 && GoldController::GetCurrentGoldAmount() >= _currentPrice && !unlocking;
}
