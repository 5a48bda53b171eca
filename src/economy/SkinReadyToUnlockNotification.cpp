/*
 * Works out one yes-or-no answer, whether the gold balance covers the next skin of some kind, and
 * passes it to the canvas group and the shop button's animation. The answer is refreshed when the
 * balance or a price changes. Prices arrive only by event and are remembered per kind, while the
 * balance is read afresh each time. The pulsing in Update runs apart from this.
 */
#include "economy/SkinReadyToUnlockNotification.h"

#include <cmath>

#include "economy/GoldController.h"
#include "economy/OpenShopButton.h"
#include "economy/SkinsController.h"
#include "game/FeaturesListConfig.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"

void SkinReadyToUnlockNotification::Inject(Container& container) {
    _featuresConfig = container.Resolve<FeaturesListConfig>();
}

void SkinReadyToUnlockNotification::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
    if (_canvasGroup == nullptr) Log::Error("SkinReadyToUnlockNotification " + name() + ": no CanvasGroup");
    _transformCached = &transform();
    _shopButton = GetComponentInParent<OpenShopButton>();
    _subscriptions.push_back(
        GoldController::GoldAmountChanged.Subscribe([this](int) { RefreshNotification(); }));
    _subscriptions.push_back(SkinsController::SkinPriceChanged.Subscribe(
        [this](SkinType type, int price) { OnPriceChanged(type, price); }));
    // No price has normally been announced yet, so all three are 0 and the badge starts hidden.
    RefreshNotification();
}

void SkinReadyToUnlockNotification::OnPriceChanged(SkinType type, int price) {
    switch (type) {
        case SkinType::Tooth:
            _currentToothPrice = price;
            break;
        case SkinType::Gem:
            _currentGemPrice = price;
            break;
        case SkinType::Chair:
            _currentChairPrice = price;
            break;
        case SkinType::None:
            return;
    }
    RefreshNotification();
}

void SkinReadyToUnlockNotification::RefreshNotification() {
    const int balance = GoldController::GetCurrentGoldAmount();
    const bool chairs = _featuresConfig != nullptr && _featuresConfig->IsFeatureEnabled(chairsFeature);
    // A price of 0 means nothing is for sale; without the first test it would count as affordable
    // at any balance. A price equal to the balance is enough.
    auto affordable = [balance](int price) { return price != 0 && price <= balance; };
    _isShowing = affordable(_currentToothPrice) || affordable(_currentGemPrice) ||
                 (chairs && affordable(_currentChairPrice));
    if (balance > 0) StudioUpgradeNotification.Raise(_isShowing);
    if (CanvasGroup* group = _canvasGroup) {
        group->alpha = _isShowing ? 1.0f : 0.0f;
        group->interactable = _isShowing;
        group->blocksRaycasts = _isShowing;
    }
    if (OpenShopButton* button = _shopButton) button->ShowUnlockReadyAnimation(_isShowing);
}

void SkinReadyToUnlockNotification::Update() {
    if (Transform* t = _transformCached) {
        // The scale swings between 1.15 (sine at 0) and 1 (sine at 1 or -1). Taking the absolute
        // value halves the period, to about 0.52 seconds.
        const float pulse =
            1 + pulseAmplitude - pulseAmplitude * std::abs(std::sin(pulseFrequency * Time::time()));
        t->SetLocalScale(Vector3::one * pulse);
    }
}
