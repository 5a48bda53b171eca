/*
 * Owns the one blinking material and recolours it every frame. When the cleaning stage changes to
 * Destruction, the material is handed out through BlinkingStarted; receivers keep showing the
 * colour changes because they share the instance.
 */
#include "treatments/destruction/DestructionBlinkMaterialController.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "teeth/TeethController.h"
#include "treatments/destruction/DestructionConfig.h"

void DestructionBlinkMaterialController::Inject(Container& container) {
    _config = container.Resolve<DestructionConfig>();
}

void DestructionBlinkMaterialController::Awake() {
    if (_config == nullptr) {
        Log::Error("DestructionBlinkMaterialController " + name() + ": no DestructionConfig bound");
        return;
    }
    // A copy, so that recolouring it leaves the config's own material unchanged.
    _materialInstance = _config->fragmentBlinkingMaterial != nullptr
                            ? std::make_unique<Material>(*_config->fragmentBlinkingMaterial)
                            : std::make_unique<Material>("DestructionBlink");
    _subscriptions.push_back(TeethController::CleaningStageChanged.Subscribe(
        [this](ToothIssueDefinition current, ToothIssueDefinition, int) {
            OnCleaningStageChanged(current);
        }));
}

void DestructionBlinkMaterialController::OnCleaningStageChanged(ToothIssueDefinition current) {
    _isBlinking = current == ToothIssueDefinition::Destruction;
    if (_isBlinking) BlinkingStarted.Raise(_materialInstance.get());
}

void DestructionBlinkMaterialController::Update() {
    // The material is missing only if Awake stopped for want of a config, so this check covers
    // _config as well.
    if (_materialInstance == nullptr) return;
    // Shifts the sine from -1..1 to 0..1: a sine of 0 gives 0.5, halfway between the two colours.
    const float t = std::sin(Time::time() * _config->blinkingFrequency) * 0.5f + 0.5f;
    _materialInstance->SetColor(Color::Lerp(_config->materialBlinkColor1, _config->materialBlinkColor2, t));
}
