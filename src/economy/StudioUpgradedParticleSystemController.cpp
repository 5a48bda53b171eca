/*
 * Counts down from each UpgradeDisplayed and plays the particles once when the count runs out.
 */
#include "economy/StudioUpgradedParticleSystemController.h"

#include "economy/StudioUpgradedWindow.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

void StudioUpgradedParticleSystemController::Awake() {
    _particleSystem = GetComponent<ParticleSystem>();
    if (_particleSystem == nullptr)
        Log::Error("StudioUpgradedParticleSystemController " + name() + ": no ParticleSystem on its object");
    // A second display during the wait starts the delay again. delayTime must be above 0, because
    // Update returns before Play when the timer is not positive.
    _subscriptions.push_back(
        StudioUpgradedWindow::UpgradeDisplayed.Subscribe([this] { _timer = delayTime; }));
}

void StudioUpgradedParticleSystemController::Update() {
    if (_timer <= 0) return;
    _timer -= Time::deltaTime();
    if (_timer <= 0) {
        if (ParticleSystem* particles = _particleSystem) particles->Play();
    }
}
