/*
 * Slides the reset button in and out and passes its click on as a static event, heard by Engraving
 * and GemSpot. The event handlers only flip _isShowing; Update does the moving.
 */
#include "treatments/engraving/EngravingButtonReset.h"

#include "flow/StagesController.h"
#include "platform/core/Time.h"
#include "platform/math/Vector2.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "treatments/engraving/EngravingToolRaycaster.h"

void EngravingButtonReset::Awake() {
    _transformCached = GetComponent<RectTransform>();
    _button = GetComponent<Button>();
    if (_button != nullptr)
        _subscriptions.push_back(_button->onClick.Subscribe([] { EngravingResetRequested.Raise(); }));
    _subscriptions.push_back(
        EngravingToolRaycaster::GemPlaced.Subscribe([this](Transform*) { _isShowing = true; }));
    _subscriptions.push_back(
        StagesController::RequestStageSpawn.Subscribe([this](int, StageConfig*) { _isShowing = false; }));
}

void EngravingButtonReset::Update() {
    if (_transformCached == nullptr) return;
    const Vector2 target{_isShowing ? _showingPosition : _hidingPosition, 0};
    // Covers a share of the remaining way each frame, so it slows as it nears the target: at 0.05
    // per frame, the first step from -125 towards 125 is 12.5.
    _transformCached->anchoredPosition =
        Vector2::Lerp(_transformCached->anchoredPosition, target, Time::deltaTime() * 3);
}
