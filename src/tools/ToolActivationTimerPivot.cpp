#include "tools/ToolActivationTimerPivot.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

void ToolActivationTimerPivot::Awake() {
    _transformCached = &transform();
    _targetCamera = Camera::main();
}

void ToolActivationTimerPivot::Update() {
    // The main camera may come up after the display does.
    if (_targetCamera == nullptr) _targetCamera = Camera::main();
    if (_targetCamera == nullptr) return;
    PositionChanged.Raise(_targetCamera->WorldToViewportPoint(_transformCached->position()));
}
