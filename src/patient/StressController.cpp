#include "patient/StressController.h"

#include <algorithm>

#include "flow/StagesController.h"
#include "game/StageConfig.h"
#include "patient/StressConfig.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "teeth/TeethController.h"
#include "tools/Tool.h"
#include "treatments/deadtooth/DeadTooth.h"

void StressController::Inject(Container& container) {
    _config = container.Resolve<StressConfig>();
}

void StressController::Awake() {
    if (_config == nullptr) Log::Error("StressController: no StressConfig bound; stress stays off");
    _subscriptions.push_back(StagesController::RequestStageSpawn.Subscribe([this](int, StageConfig* stage) {
        if (stage == nullptr)
            Log::Error("StressController: stage spawn requested without a stage; no stress");
        _currentStressMultipler = stage != nullptr ? stage->stress : 0.0f;
        ResetLevel();
    }));
    _subscriptions.push_back(
        StagesController::StageFinished.Subscribe([this](int, bool, bool) { ResetLevel(); }));
    _subscriptions.push_back(Tool::Working.Subscribe([this](bool working) { _isStressing = working; }));
    _subscriptions.push_back(TeethController::CleaningStageChanged.Subscribe(
        [this](ToothIssueDefinition current, ToothIssueDefinition, int) {
            _currentIssue = current;
            const bool exempt = _config != nullptr && std::find(_config->issuesWithNoStress.begin(),
                                                                _config->issuesWithNoStress.end(),
                                                                current) != _config->issuesWithNoStress.end();
            _canStress = current != ToothIssueDefinition::None && !exempt;
        }));
    _subscriptions.push_back(DeadTooth::RemovingStarted.Subscribe([this] { _deadToothOverriden = true; }));
    // The override wrote the finger into the tool's report; the tool in hand has reported nothing since, and
    // it is not working, so a finger still down from the pull must not go on stressing the client.
    _subscriptions.push_back(DeadTooth::Removed.Subscribe([this] {
        _deadToothOverriden = false;
        _isStressing = false;
    }));
}

void StressController::ResetLevel() {
    _currentStressLevel = 0;
    LevelChanged.Raise(0.0f);
}

void StressController::Update() {
    if (_config == nullptr) return;
    const float dt = Time::deltaTime();
    if (!_canStress) {
        // No floor here: the level is clamped again once stress is allowed.
        _currentStressLevel -= dt * _config->stressDecreaseSpeed;
        LevelChanged.Raise(Mathf::Clamp01(_currentStressLevel));
        return;
    }
    // While a dead tooth is pulled the tool reports nothing useful; the finger on the screen counts.
    if (_deadToothOverriden) _isStressing = Input::GetMouseButton(0);
    if (_isStressing) {
        _decreaseWaitTime = _config->stressDecreseWaitTime;
        _currentStressLevel += dt * _config->stressIncreaseSpeed * _currentStressMultipler;
    } else if (_decreaseWaitTime > 0) {
        _decreaseWaitTime -= dt;
    } else {
        _currentStressLevel -= dt * _config->stressDecreaseSpeed;
    }
    _currentStressLevel = Mathf::Clamp(_currentStressLevel, 0.0f, _config->stressLimit);
    LevelChanged.Raise(Mathf::Clamp01(_currentStressLevel));
    if (_currentStressLevel >= _config->stressLimit) {
        FailedOnIssue.Raise(_currentIssue);
        LimitReached.Raise();
        _currentStressLevel = 0;
    }
}
