/*
 * Plays a particle system at once when the tooth above it is fixed, and again after a delay when a
 * stage ends in success. OnStageFinished arms the delay by clearing _blinkedOnEndStage, and Update
 * counts the time, plays and sets the flag again.
 */
#include "teeth/ToothFixedParticleSystemController.h"

#include "flow/StagesController.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "teeth/Tooth.h"

void ToothFixedParticleSystemController::Awake() {
    _blinkedOnEndStage = true;
    _parentTooth = GetComponentInParent<Tooth>();
    _particleSystem = GetComponent<ParticleSystem>();
    // A delay of 3 becomes 2; one of 1 or less is already over at the first Update after the stage
    // ends.
    stageFinishedDelay -= 1;
    if (_parentTooth == nullptr) {
        Log::Error("ToothFixedParticleSystemController on " + name() + ": no Tooth above it");
    }
    if (_particleSystem == nullptr) {
        Log::Error("ToothFixedParticleSystemController on " + name() + ": no particle system on its object");
    }
    _subscriptions.push_back(Tooth::ToothFixed.Subscribe([this](Tooth* tooth) { OnToothFixed(tooth); }));
    _subscriptions.push_back(StagesController::StageFinished.Subscribe(
        [this](int, bool success, bool) { OnStageFinished(success); }));
}

void ToothFixedParticleSystemController::OnToothFixed(Tooth* tooth) {
    // The event is shared by all teeth, so the pointer comparison picks out this one.
    if (tooth != nullptr && tooth == _parentTooth) Play();
}

void ToothFixedParticleSystemController::OnStageFinished(bool success) {
    if (!success || !playOnStageFinished) return;
    // Another successful stage during the wait restarts the count from zero.
    _stageFinishedBlinkTimer = 0;
    _blinkedOnEndStage = false;
}

void ToothFixedParticleSystemController::Update() {
    if (_blinkedOnEndStage) return;
    _stageFinishedBlinkTimer += Time::deltaTime();
    if (_stageFinishedBlinkTimer >= stageFinishedDelay) {
        _blinkedOnEndStage = true;
        Play();
    }
}

void ToothFixedParticleSystemController::Play() {
    if (_particleSystem != nullptr) _particleSystem->Play();
}
