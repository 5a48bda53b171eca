#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

struct FeaturesListConfig;
struct GoldConfig;

// Keeps the player's gold and pays out each stage's reward.
class GoldController : public Component {
public:
    static inline Event<int> GoldAmountChanged{"GoldController.GoldAmountChanged"};
    static inline Event<int> GoldDoubled{"GoldController.GoldDoubled"};
    static inline Event<int> RequestFloatingLabel{"GoldController.RequestFloatingLabel"};
    static inline Event<int> StageGoldDefined{"GoldController.StageGoldDefined"};
    static inline Event<int, float> StudioUpgradeBonusEarned{"GoldController.StudioUpgradeBonusEarned"};

    // The controller of the active scene, found among its objects on first use; null when it has none.
    static GoldController* Instance();
    // The balance of Instance(), 0 without one.
    static int GetCurrentGoldAmount();

    ~GoldController() override;

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;

    // Pays into the balance and the stage gold, with a floating label.
    void AddGold(int amount);
    // False, changing nothing, when the balance does not cover it.
    bool SpendGold(int amount);
    // The reward of the rewarded multiply: twice the stage gold more (four times on a bonus stage).
    void MultiplyGoldRequested();
    // Debug: a fortune in the store only, for the next start.
    void MakeMeRich();
    // Debug: sets, stores and announces the balance as given, negative values included.
    void SetGoldAmount(int amount);

    int goldAmount() const { return _goldAmount; }
    int goldCollectedInThisStage() const { return _goldCollectedInThisStage; }
    float goldMultiplier() const { return _goldMultiplier; }
    bool isBonusLevel() const { return _isBonusLevel; }

private:
    void PayEngravingIncome(float accuracy);
    void PayIncome(int GoldConfig::*income);
    void OnStageFinished();
    int StudioBonus() const;
    void StoreBalance();

    GoldConfig* _config = nullptr;
    FeaturesListConfig* _featuresConfig = nullptr;
    int _goldAmount = 0;
    int _goldCollectedInThisStage = 0;
    float _goldMultiplier = 1;
    bool _isBonusLevel = false;
    // Kept beside the multiplier so the bonus is figured from the authored step, not from a float sum.
    int _studioLevel = 0;
    std::vector<Subscription> _subscriptions;

    static inline Ref<GoldController> _instance = nullptr;
};
