/*
 * Keeps one material whose colour swings between the two configured ones, and hands it out through
 * BlinkingStarted when the shape stage begins. Listeners put that same material on their
 * fragments, so the single colour change in Update reaches them all.
 */
#include "treatments/sharpening/SharpeningBlinkingMaterialController.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "teeth/TeethController.h"
#include "treatments/sharpening/SharpeningConfig.h"

void SharpeningBlinkingMaterialController::Inject(Container& container) {
    _config = container.Resolve<SharpeningConfig>();
}

void SharpeningBlinkingMaterialController::Awake() {
    if (_config == nullptr) {
        Log::Error("SharpeningBlinkingMaterialController " + name() + ": no SharpeningConfig bound");
        return;
    }
    // A copy, so that the colour changes leave the configured material as it was.
    _materialInstance = _config->fragmentBlinkingMaterial != nullptr
                            ? std::make_unique<Material>(*_config->fragmentBlinkingMaterial)
                            : std::make_unique<Material>("SharpeningBlink");
    _subscriptions.push_back(TeethController::CleaningStageChanged.Subscribe(
        [this](ToothIssueDefinition current, ToothIssueDefinition, int) {
            OnCleaningStageChanged(current);
        }));
}

void SharpeningBlinkingMaterialController::OnCleaningStageChanged(ToothIssueDefinition current) {
    _isBlinking = current == ToothIssueDefinition::ShapeChange;
    if (_isBlinking) BlinkingStarted.Raise(_materialInstance.get());
}

void SharpeningBlinkingMaterialController::Update() {
    if (_materialInstance == nullptr) return;
    // Moves the sine from -1..1 to 0..1: -1 gives the first colour, 0 the middle and 1 the second.
    const float t = std::sin(Time::time() * _config->blinkingFrequency) * 0.5f + 0.5f;
    _materialInstance->SetColor(Color::Lerp(_config->materialBlinkColor1, _config->materialBlinkColor2, t));
}
