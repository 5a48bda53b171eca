/*
 * Runs a one-shot countdown in Update, armed by a successful finish and disarmed as the particle
 * system plays.
 */
#include "flow/StageFinishedConfettiController.h"

#include "flow/StagesController.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

void StageFinishedConfettiController::Awake() {
    _particleSystem = GetComponent<ParticleSystem>();
    if (_particleSystem == nullptr) {
        Log::Error(name() + ": no ParticleSystem on its object for the stage-finished burst");
        return;
    }
    _subscriptions.push_back(StagesController::StageFinished.Subscribe([this](int, bool success, bool) {
        if (!success) return;
        _readyToBlink = true;
        _blinkTimer = stageFinishedDelay;
    }));
}

void StageFinishedConfettiController::Update() {
    // Only the subscription sets this flag, and it is made only when the particle system was
    // found, so the Play below needs no null check.
    if (!_readyToBlink) return;
    _blinkTimer -= Time::deltaTime();
    if (_blinkTimer > 0) return;
    _readyToBlink = false;
    _particleSystem->Play();
}
