/*
 * Slides the object between its authored local position and a point moveAmount above it, following
 * the progress that StageStartupAnimation reports.
 */
#include "teeth/TeethStartupAnimationController.h"

#include "flow/StagesController.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Transform.h"

void TeethStartupAnimationController::Awake() {
    _transformCached = &transform();
    // Both ends are fixed once here, so repeated events do not accumulate: 0.5 is halfway each
    // time, and 1.2 is clamped to the target.
    _startingPosition = _transformCached->localPosition();
    _targetPosition = _startingPosition + Vector3::up * moveAmount;
    _subscriptions.push_back(StagesController::StageStartupAnimation.Subscribe(
        [this](float amount) { OnStageStartupAnimation(amount); }));
}

void TeethStartupAnimationController::OnStageStartupAnimation(float amount) {
    _transformCached->SetLocalPosition(
        Vector3::Lerp(_startingPosition, _targetPosition, Mathf::Clamp01(amount)));
}
