#pragma once

#include <vector>

#include "economy/SkinType.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class CanvasGroup;
class OpenShopButton;
class Transform;
struct FeaturesListConfig;

// The badge on the shop button telling the player they can afford a new skin: shown, pulsing, while the
// balance covers the price of a tooth or gem skin (or a chair skin, where "unlocking_chairs" is on).
class SkinReadyToUnlockNotification : public Component {
public:
    static inline Event<bool> StudioUpgradeNotification{
        "SkinReadyToUnlockNotification.StudioUpgradeNotification"};

    static constexpr const char* chairsFeature = "unlocking_chairs";
    static constexpr float pulseFrequency = 6;
    static constexpr float pulseAmplitude = 0.15f;

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;

    void RefreshNotification();
    bool isShowing() const { return _isShowing; }

private:
    void OnPriceChanged(SkinType type, int price);

    FeaturesListConfig* _featuresConfig = nullptr;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Transform> _transformCached;
    Ref<OpenShopButton> _shopButton;
    int _currentGemPrice = 0;
    int _currentToothPrice = 0;
    int _currentChairPrice = 0;
    bool _isShowing = false;
    std::vector<Subscription> _subscriptions;
};
