/*
 * Shows the stage gold when StageGoldDefined reports it, and the multiplied total once GoldDoubled
 * is raised. The events must come in this order: the stage request sets the multiplier, then the
 * stage gold arrives, then the multiply uses both.
 */
#include "economy/GoldRewardLabel.h"

#include <string>

#include "economy/GoldController.h"
#include "flow/StagesController.h"
#include "game/StageConfig.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void GoldRewardLabel::Awake() {
    _label = GetComponentInChildren<Text>(true);
    if (_label == nullptr) Log::Error("GoldRewardLabel " + name() + ": no Text on its object or below it");
    _subscriptions.push_back(StagesController::RequestStageSpawn.Subscribe([this](int, StageConfig* stage) {
        // One more than GoldController's factors of 4 and 2, as this counts the stage gold itself:
        // 26 becomes 78, or 130 on a bonus stage.
        _currentMulitpier = stage != nullptr && stage->bonusLevel ? 5 : 3;
    }));
    _subscriptions.push_back(GoldController::StageGoldDefined.Subscribe([this](int amount) {
        _goldAmount = amount;
        Show(amount);
    }));
    // The multiplied total, not the extra the event carries: the stage gold was already paid once.
    _subscriptions.push_back(GoldController::GoldDoubled.Subscribe(
        [this](int) { Show(static_cast<long long>(_goldAmount) * _currentMulitpier); }));
}

void GoldRewardLabel::Show(long long amount) {
    if (_label != nullptr) _label->SetText(" $" + std::to_string(amount));
}
