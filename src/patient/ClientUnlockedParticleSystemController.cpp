/*
 * An unlock that asks for a pop-up loads a countdown, and Update runs it down by frame time and
 * plays the particles once when it reaches zero.
 */
#include "patient/ClientUnlockedParticleSystemController.h"

#include "patient/ClientsController.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

void ClientUnlockedParticleSystemController::Awake() {
    _particleSystemCached = GetComponent<ParticleSystem>();
    if (_particleSystemCached == nullptr) {
        Log::Error("ClientUnlockedParticleSystemController " + name() + ": no ParticleSystem on its object");
        return;
    }
    _subscription = ClientsController::ClientUnlocked.Subscribe([this](ClientConfig*, bool popUp) {
        // Another unlock during the wait starts the countdown over, so the two share one burst.
        if (popUp) _delayTimer = delayTime;
    });
}

void ClientUnlockedParticleSystemController::OnDestroy() { _subscription = {}; }

void ClientUnlockedParticleSystemController::Update() {
    // Zero or less means idle, so a delayTime of 0 plays nothing.
    if (_delayTimer <= 0) return;
    _delayTimer -= Time::deltaTime();
    if (_delayTimer <= 0 && _particleSystemCached != nullptr) _particleSystemCached->Play();
}
