/*
 * Turns stage and stress events into animator triggers for two kinds of body, told apart by
 * _isStressMeter: an ordinary body answers stage requests and results, a meter body only changes
 * of the stress level. Both kinds subscribe to everything in Awake, and the handlers do the
 * sorting, so the flag may change at any time.
 */
#include "patient/ClientAnimationController.h"

#include "flow/StagesController.h"
#include "patient/StressConfig.h"
#include "patient/StressController.h"
#include "platform/animation/Animator.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"

void ClientAnimationController::Inject(Container& container) {
    _stressConfig = container.Resolve<StressConfig>();
}

void ClientAnimationController::Awake() {
    _animator = GetComponentInChildren<Animator>(true);
    _subscriptions.push_back(StagesController::RequestStageSpawn.Subscribe(
        [this](int, StageConfig*) { OnStageSpawnRequested(); }));
    _subscriptions.push_back(StagesController::StageFinished.Subscribe(
        [this](int, bool success, bool) { OnStageFinished(success); }));
    _subscriptions.push_back(
        StressController::LevelChanged.Subscribe([this](float level) { OnStressLevelChanged(level); }));
}

void ClientAnimationController::Trigger(std::string_view name) {
    // A model built inside a construction is handed its flags before it wakes.
    if (_animator == nullptr) _animator = GetComponentInChildren<Animator>(true);
    if (_animator != nullptr) _animator->SetTrigger(name);
}

void ClientAnimationController::SetAsStressMeter(bool value) {
    _isStressMeter = value;
    // The happy mood matches the initial _isStressing of false, from which the first change can
    // only be to sad.
    if (value) Trigger("Stress_Happy");
}

void ClientAnimationController::OnStageSpawnRequested() {
    if (_isStressMeter) return;
    Trigger(_isInMainMenu ? "Sad" : "Out");
}

void ClientAnimationController::OnStageFinished(bool success) {
    if (_isStressMeter) return;
    StartRoutine(ShowResult(success));
}

Routine ClientAnimationController::ShowResult(bool success) {
    co_await WaitSeconds(resultAnimationDelay);
    Trigger(success ? "Happy" : "Sad");
}

void ClientAnimationController::OnStressLevelChanged(float level) {
    if (!_isStressMeter || _stressConfig == nullptr) return;
    // Two thresholds and the flag keep the mood from flickering. With sad at 0.7 and happy at 0.3,
    // say, a rise to 0.7 triggers Stress_Sad once, a fall to 0.5 changes nothing, and 0.3 triggers
    // Stress_Happy once. Without the flag every level event beyond a threshold would trigger
    // again.
    if (level >= _stressConfig->sadClientAnimationStressValue && !_isStressing) {
        _isStressing = true;
        Trigger("Stress_Sad");
    }
    if (level <= _stressConfig->happyClientAnimationStressValue && _isStressing) {
        _isStressing = false;
        Trigger("Stress_Happy");
    }
}
