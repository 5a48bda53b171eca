/*
 * Brings the widget in by stages: a spawn request sets its visibility, shrinks it to nothing and
 * rearms the delay, then the stage's start lets Update run the delay down and ease the scale up to
 * 1.
 */
#include "patient/StressWidgetController.h"

#include "flow/StagesController.h"
#include "game/StageConfig.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

void StressWidgetController::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
    if (_canvasGroup == nullptr) Log::Error("StressWidgetController: no CanvasGroup on " + name());
    _subscriptions.push_back(StagesController::RequestStageSpawn.Subscribe([this](int, StageConfig* stage) {
        const bool stressless = stage == nullptr || stage->stress == 0;
        // Only the alpha tells a stressless stage apart; the scale still grows there, unseen.
        if (_canvasGroup != nullptr) _canvasGroup->alpha = stressless ? 0.0f : 1.0f;
        _delayTimer = growDelay;
        transform().SetLocalScale(Vector3::zero);
        _canGrow = false;
    }));
    _subscriptions.push_back(
        StagesController::StageStarted.Subscribe([this](int, StageConfig*) { _canGrow = true; }));
}

void StressWidgetController::Update() {
    if (!_canGrow) return;
    const float dt = Time::deltaTime();
    // The delay counts from the stage's start, not from the spawn request, however long lies
    // between them.
    _delayTimer -= dt;
    if (_delayTimer > 0) return;
    // Closes 5 * dt of the remaining gap, 10% in a frame of 0.02 s: 0, 0.1, 0.19 and so on.
    // Reading x alone is enough because the three axes are written equal.
    const float scale = Mathf::Lerp(transform().localScale().x, 1.0f, dt * growRate);
    transform().SetLocalScale(Vector3(scale, scale, scale));
}
