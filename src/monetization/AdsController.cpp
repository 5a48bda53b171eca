/*
 * Keeps one flag about the current stage, fed by static events: the start of a stage clears it,
 * and a skip request from the player's button or the debug one sets it. The two injected records
 * are only stored here.
 */
#include "monetization/AdsController.h"

#include "debug/SkipLevelButtonDebug.h"
#include "flow/StagesController.h"
#include "game/FeaturesListConfig.h"
#include "game/ToothIssueDefinition.h"
#include "monetization/AdsConfig.h"
#include "monetization/SkipLevelButton.h"
#include "platform/di/Container.h"
#include "teeth/TeethController.h"

void AdsController::Inject(Container& container) {
    _config = container.Resolve<AdsConfig>();
    _featuresConfig = container.Resolve<FeaturesListConfig>();
}

void AdsController::Awake() {
    // Cleared at the start and not at the finish, so the answer for a stage can still be read
    // after it ends.
    _subscriptions.push_back(
        StagesController::StageStarted.Subscribe([this](int, StageConfig*) { _usedSkipTage = false; }));
    // Neither the end of a stage nor a new cleaning stage brings an ad from here (see the class).
    _subscriptions.push_back(StagesController::StageFinished.Subscribe([](int, bool, bool) {}));
    _subscriptions.push_back(TeethController::CleaningStageChanged.Subscribe(
        [](ToothIssueDefinition, ToothIssueDefinition, int) {}));
    // The player's button raises this only once its ad has been earned, so a declined ad leaves
    // the flag alone.
    _subscriptions.push_back(SkipLevelButton::SkipLevelRequested.Subscribe([this] { _usedSkipTage = true; }));
    _subscriptions.push_back(
        SkipLevelButtonDebug::SkipLevelRequested.Subscribe([this] { _usedSkipTage = true; }));
}
