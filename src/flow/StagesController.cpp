/*
 * Runs the stage loop as event handlers plus a per-frame animation value. A request resets the
 * state and raises RequestStageSpawn; the player's start raises StageStarted and lets the value
 * fall from 1 to 0; a success holds, then lets it rise again. _stageResolved turns further
 * finishes into no-ops until the next request. SettledIndex serves both the request and the stage
 * announced ahead of it, so the two follow the same rule.
 */
#include "flow/StagesController.h"

#include <algorithm>
#include <string>

#include "debug/SkipLevelButtonDebug.h"
#include "flow/ContinueButton.h"
#include "flow/RestartButton.h"
#include "flow/StartGameButton.h"
#include "flow/StagesInstaller.h"
#include "monetization/SkipLevelButton.h"
#include "patient/StressController.h"
#include "platform/core/Application.h"
#include "platform/core/Assert.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/prefs/Prefs.h"
#include "platform/sdk/PublisherSdk.h"
#include "teeth/TeethController.h"

namespace {

constexpr const char* stageKey = "Stage";
constexpr const char* debugStageKey = "Debug_Stage";

}  // namespace

void StagesController::Inject(Container& container) { _stages = container.Resolve<StageList>(); }

void StagesController::Awake() {
    // The lookups need at least one entry: for an empty list StageAt would call std::clamp with an
    // upper bound of -1, below its lower one, which is undefined.
    MOLAR_ASSERT(_stages != nullptr && !_stages->empty(), "stage list bound empty");
    Application::SetTargetFrameRate(60);
    _currentStageId = Prefs::GetIntInRange(stageKey, 0, 0, maxStageNumber);
    _subscriptions.push_back(StartGameButton::RequestGameStart.Subscribe([this] { OnGameStartRequeted(); }));
    _subscriptions.push_back(ContinueButton::RequestNextStage.Subscribe([this] { OnNextStageRequested(); }));
    _subscriptions.push_back(RestartButton::RestartRequested.Subscribe([this] { OnRestartRequested(); }));
    _subscriptions.push_back(SkipLevelButton::SkipLevelRequested.Subscribe([this] { OnSkipRequested(); }));
    _subscriptions.push_back(SkipLevelButtonDebug::SkipLevelRequested.Subscribe([this] { OnSkipRequested(); }));
    _subscriptions.push_back(TeethController::AllTeethFixed.Subscribe([this] { OnAllTeethFixed(); }));
    _subscriptions.push_back(StressController::LimitReached.Subscribe([this] { OnStressLimitReached(); }));
}

// Raised at Start so that listeners which subscribe at Awake hear the first request.
void StagesController::Start() { OnNextStageRequested(); }

StageConfig* StagesController::StageAt(int index) const {
    const int last = static_cast<int>(_stages->size()) - 1;
    // With 20 stages, 25 gives entry 19 and -3 gives entry 0.
    return (*_stages)[static_cast<size_t>(std::clamp(index, 0, last))];
}

int StagesController::NextStageNumber() const {
    // -1 means no override, which leaves 0 free to force the first stage.
    const int debugStage = Prefs::GetIntInRange(debugStageKey, -1, -1, maxStageNumber);
    return debugStage != -1 ? debugStage : _currentStageId;
}

int StagesController::SettledIndex(int stageNumber, bool released) const {
    // With 20 entries, released play settles numbers 0 to 18 and leaves 19 and up to the draw.
    const int n = static_cast<int>(_stages->size());
    // Past the end of the list a stage is drawn from all but the last entry, which is never played.
    if (released) return stageNumber < n - 1 ? stageNumber : -1;
    // Accepts the numbers listed in reviewStages; with only 6 entries, stage 9 settles on entry 5.
    return stageNumber != 8 && stageNumber < 11 ? std::min(stageNumber, n - 1) : -1;
}

// Must run after a success has advanced _currentStageId, or it would announce the stage just
// finished.
void StagesController::SettleUpcomingStage() {
    const int index = SettledIndex(NextStageNumber(), PublisherSdk::Current().ReviewSwitch());
    _upcomingStage = index >= 0 ? StageAt(index) : nullptr;
}

void StagesController::OnNextStageRequested() {
    // An override becomes the current number here, so the later start and finish events carry it
    // too.
    _currentStageId = NextStageNumber();
    _upcomingStage = nullptr;
    _stageResolved = false;
    _stageStarted = false;
    _holdLeft = 0;
    const int n = static_cast<int>(_stages->size());
    // True means the released state here, the same sense as SettledIndex's second parameter.
    if (PublisherSdk::Current().ReviewSwitch()) {
        Log::Info("非审核状态");
        const int settled = SettledIndex(_currentStageId, true);
        const int index = settled >= 0 ? settled : Random::Range(0, n - 1);
        // The number goes out unchanged beside the drawn entry: stage 25 may play entry 7 and is
        // still reported as 25.
        RequestStageSpawn.Raise(_currentStageId, StageAt(index));
        _startupAnimation = 1;
        StageStartupAnimation.Raise(1.0f);
        return;
    }
    Log::Info("审核状态");
    if (const int settled = SettledIndex(_currentStageId, false); settled >= 0) {
        RequestStageSpawn.Raise(_currentStageId, StageAt(settled));
        return;
    }
    // The draw picks a position in the array, not a stage number: position 8 gives stage 9.
    const int drawn = reviewStages[static_cast<size_t>(Random::Range(0, static_cast<int>(reviewStages.size())))];
    Log::Info("审核状态 随机关卡" + std::to_string(drawn));
    RequestStageSpawn.Raise(_currentStageId, StageAt(std::min(drawn, n - 1)));
}

void StagesController::OnGameStartRequeted() {
    _stageStarted = true;
    _playingAnimation = true;
    StageStarted.Raise(_currentStageId, StageAt(_currentStageId));
}

void StagesController::Update() {
    if (!_playingAnimation) return;
    // With a crumb of slack: frame steps rarely add up to the hold exactly.
    if (_stageResolved && _holdLeft > 1e-4f) {
        _holdLeft -= Time::deltaTime();
        return;
    }
    // Tested before _stageStarted, which stays true after a finish; the other order would keep the
    // value falling.
    if (_stageResolved) {
        _startupAnimation += Time::deltaTime();
        if (_startupAnimation >= 1) _playingAnimation = false;
    } else if (_stageStarted) {
        _startupAnimation -= Time::deltaTime();
        if (_startupAnimation <= 0) _playingAnimation = false;
    }
    // An overshoot such as -0.01 becomes 0, so the last raise of a run delivers the exact end
    // value.
    _startupAnimation = Mathf::Clamp01(_startupAnimation);
    StageStartupAnimation.Raise(_startupAnimation);
}

void StagesController::FinishStageSuccess(bool didSkip) {
    if (_stageResolved) return;
    // Raised before the number moves on, so listeners receive the stage that was finished.
    StageFinished.Raise(_currentStageId, true, didSkip);
    // From the stored number, not the current one: a stage played through the debug override still
    // advances the stored progress by one.
    _currentStageId = Prefs::GetIntInRange(stageKey, 0, 0, maxStageNumber) + 1;
    // With 3 stored and an override of 7, this writes 4.
    Prefs::SetInt(stageKey, _currentStageId);
    Prefs::Save();
    _playingAnimation = true;
    _stageResolved = true;
    _holdLeft = successHoldSeconds;
    SettleUpcomingStage();
}

// Leaves the stage number and the stored progress alone, so the next request plays the same number
// again.
void StagesController::FinishStageFailure() {
    if (_stageResolved) return;
    StageFinished.Raise(_currentStageId, false, false);
    _stageResolved = true;
    SettleUpcomingStage();
}

// A skip takes the success path and advances the stored stage; a restart takes the failure path,
// like reaching the stress limit.
void StagesController::OnAllTeethFixed() { FinishStageSuccess(false); }
void StagesController::OnSkipRequested() { FinishStageSuccess(true); }
void StagesController::OnRestartRequested() { FinishStageFailure(); }
void StagesController::OnStressLimitReached() { FinishStageFailure(); }
