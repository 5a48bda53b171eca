/*
 * Listens to three stage events from Awake on and turns them into publisher calls, numbering the
 * stages from 1. The start handler keeps the gold balance in curAmount and the finish handler
 * subtracts it from the balance stored by then, so the score is right only when a stage's start
 * came before its finish.
 */
#include "monetization/TjMrg.h"

#include <climits>

#include "flow/StagesController.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/sdk/PublisherSdk.h"

namespace {

constexpr const char* goldKey = "Gold";

}  // namespace

void TjMrg::Awake() {
    _subscriptions.push_back(StagesController::RequestStageSpawn.Subscribe(
        [this](int, StageConfig*) { OnStageSpawnRequested(); }));
    _subscriptions.push_back(
        StagesController::StageStarted.Subscribe([this](int stage, StageConfig*) { OnStageStarted(stage); }));
    _subscriptions.push_back(StagesController::StageFinished.Subscribe(
        [this](int stage, bool success, bool) { OnStageFinished(stage, success); }));
}

void TjMrg::OnStageSpawnRequested() {
    PublisherSdk::Current().CustomEvent(enter_main);
}

void TjMrg::OnStageStarted(int stage) {
    // The statistics count levels from 1.
    const std::string level = std::to_string(stage + 1);
    curAmount = Prefs::GetIntInRange(goldKey, 0, 0, INT_MAX);
    PublisherSdk::Current().LevelStarted(level);
    PublisherSdk::Current().CustomEvent(enter_level);
    Log::Info("-------------StartLevel" + level);
}

void TjMrg::OnStageFinished(int stage, bool success) {
    const std::string level = std::to_string(stage + 1);
    Log::Info("-------------OnStageFinished" + level);
    // A skipped stage reports as any success; the score is the gold stored since the start.
    if (success) {
        // With 120 gold at the start and 170 now the score is "50"; gold spent during the stage
        // lowers it and can take it below zero.
        PublisherSdk::Current().LevelFinished(level, std::to_string(Prefs::GetIntInRange(goldKey, 0, 0, INT_MAX) - curAmount));
    } else {
        PublisherSdk::Current().LevelFailed(level, "0");
    }
}
