/*
 * Picks the caption of the multiply offer when a stage is requested: fivefold for a bonus level,
 * threefold for any other or a missing stage, matching the stage gold plus the extra that
 * GoldController::MultiplyGoldRequested adds.
 */
#include "economy/DoubleGoldAmountLabel.h"

#include "flow/StagesController.h"
#include "game/StageConfig.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void DoubleGoldAmountLabel::Awake() {
    _label = GetComponentInChildren<Text>(true);
    if (_label == nullptr)
        Log::Error("DoubleGoldAmountLabel " + name() + ": no Text on its object or below it");
    _subscriptions.push_back(StagesController::RequestStageSpawn.Subscribe([this](int, StageConfig* stage) {
        if (_label == nullptr) return;
        const bool bonus = stage != nullptr && stage->bonusLevel;
        _label->SetText(bonus ? " 看视频领取5倍奖励" : " 看视频领取3倍奖励");
    }));
}
