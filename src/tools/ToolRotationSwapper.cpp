/*
 * Works in two steps: position events choose a side and a jaw and compute a target rotation, and
 * Update eases the transform towards it. The target persists between events, so the turn goes on
 * while the tool rests.
 */
#include "tools/ToolRotationSwapper.h"

#include "game/InjectMrg.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "tools/ToolMover.h"
#include "tools/ToolsSetConfig.h"

void ToolRotationSwapper::Inject(Container& container) {
    _toolSetConfig = container.Resolve<ToolsSetConfig>();
}

void ToolRotationSwapper::Awake() {
    _transformCached = &transform();
    _subscriptions.push_back(ToolMover::ToolNormalizedPositionChanged.Subscribe(
        [this](float horizontal, float vertical) { OnPositionChanged(horizontal, vertical); }));
}

ToolsConfig* ToolRotationSwapper::GetCurrentConfig() {
    if (_toolSetConfig == nullptr && InjectMrg::instance != nullptr)
        _toolSetConfig = InjectMrg::instance->_toolSetConfig;
    return _toolSetConfig == nullptr ? nullptr : _toolSetConfig->GetConfigForTool(fixedIssue);
}

void ToolRotationSwapper::OnPositionChanged(float horizontal, float vertical) {
    const ToolsConfig* config = GetCurrentConfig();
    if (config == nullptr) return;
    // A rightward drag lowers the yaw, so u grows to the right.
    const float u = 1 - horizontal;
    const float o = config->swapSideCenterOffset;
    // The gap between the two thresholds stops the side from flickering near the centre. With an
    // offset of 0.1, right is given up below 0.4 and regained above 0.6; in between the last
    // choice stands. The jaw below works the same way.
    if (_isRight && u < 0.5f - o) _isRight = false;
    if (!_isRight && u > 0.5f + o) _isRight = true;
    const float p = config->swapVerticalCenterOffset;
    if (_isUp && vertical < 0.5f - p) _isUp = false;
    if (!_isUp && vertical > 0.5f + p) _isUp = true;
    // Each side sweeps the whole swing over its own half of the mouth.
    const float t = _isRight ? 2 * u - 1 : 2 * u;
    // On the right, u of 0.5, 0.75 and 1 gives minus the change, 0 and plus the change; on the
    // left, 0, 0.25 and 0.5 do.
    const float yaw = Mathf::Lerp(-config->horizontalRotationChange, config->horizontalRotationChange, t);
    _targetVectorRotation = {0, yaw, _isUp ? config->topSideRotation : config->botSideRotation};
    _targetRotation = Quaternion::Euler(_targetVectorRotation);
}

void ToolRotationSwapper::Update() {
    const ToolsConfig* config = GetCurrentConfig();
    if (config == nullptr) return;
    // Closes a share of the remaining angle, 0.06 at speed 3 and a 0.02 s frame; the clamp stops a
    // long frame from overshooting.
    _transformCached->SetLocalRotation(
        Quaternion::Lerp(_transformCached->localRotation(), _targetRotation,
                         Mathf::Clamp01(Time::deltaTime() * config->swapRotationsSpeed)));
}
