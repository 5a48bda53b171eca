/*
 * Stores the last reported progress as a target and eases the local x scale toward it in Update.
 */
#include "flow/StageProgressBar.h"

#include "flow/StagesController.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

void StageProgressBar::Awake() {
    _transformCached = &transform();
    _subscriptions.push_back(StagesController::StageProgressChanged.Subscribe([this](float progress) {
        _targetScale = progress;
        // A new stage starts the bar empty rather than shrinking it.
        if (progress == 0) _transformCached->SetLocalScale(Vector3(0, 1, 1));
    }));
}

void StageProgressBar::Update() {
    // Covers a share of the remaining gap: a 0.02 s frame gives 0.06, so from 0 toward 1 the scale
    // goes to 0.06, then 0.1164.
    const float x = Mathf::Lerp(_transformCached->localScale().x, _targetScale, Time::deltaTime() * 3);
    _transformCached->SetLocalScale(Vector3(x, 1, 1));
}
