/*
 * Eases the rig's yaw and the camera's field of view towards targets set by events. The tool and
 * stage events only store values; Update reads them each frame and does the moving. The tutorial
 * can freeze Update through LockMove and, after releasing it, learns from OnWaitingStop that the
 * yaw is near the centre.
 */
#include "flow/CameraController.h"

#include "flow/CameraConfig.h"
#include "flow/StagesController.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tools/Tool.h"
#include "tools/ToolMover.h"
#include "tutorial/GuideMrg.h"

void CameraController::Inject(Container& container) {
    _config = container.Resolve<CameraConfig>();
}

void CameraController::Awake() {
    _transformCached = &transform();
    // Searches one child's subtree at a time and keeps the first camera found, so the order of the
    // children matters.
    for (Transform* child : _transformCached->children()) {
        _camera = child->gameObject().GetComponentInChildren<Camera>();
        if (_camera != nullptr) break;
    }
    if (_config == nullptr) Log::Error("CameraController " + name() + ": no CameraConfig bound");
    if (_camera == nullptr) Log::Error("CameraController " + name() + ": no Camera under the rig");

    _subscriptions.push_back(ToolMover::ToolNormalizedPositionChanged.Subscribe([this](float x, float) {
        if (_followingTool) _currentPositionX = x;
    }));
    _subscriptions.push_back(Tool::Working.Subscribe([this](bool working) { _focused = working; }));
    _subscriptions.push_back(
        StagesController::StageStarted.Subscribe([this](int, StageConfig*) { _followingTool = true; }));
    _subscriptions.push_back(StagesController::StageFinished.Subscribe([this](int, bool, bool) {
        // 0.5 is the middle of the screen, which Update turns into yaw 0. With following off, late
        // tool events cannot pull the rig away again.
        _currentPositionX = 0.5f;
        _followingTool = false;
    }));
    _subscriptions.push_back(GuideMrg::OnStartGuiding.Subscribe(
        [this](bool, bool forceStopCamMove) { LockMove(forceStopCamMove); }));
    _subscriptions.push_back(GuideMrg::WaitAniStop.Subscribe([this] { waitingStop = true; }));
}

void CameraController::LockMove(bool forceStopCamMove) {
    lockMove_Guide = forceStopCamMove;
    // Releasing the lock also starts the wait for the centre; Update returns early while locked,
    // so the event cannot be raised before the release.
    if (!forceStopCamMove) waitingStop = true;
}

void CameraController::Update() {
    if (lockMove_Guide || _config == nullptr) return;
    const float dt = Time::deltaTime();
    if (_camera != nullptr) {
        const float target = _focused ? _config->focusedFOV : _config->defaultFOV;
        // Moves by a share of the remaining gap: at 0.02 seconds a frame and speed 2 the share is
        // 0.04, so 60 heading for 52 becomes 59.68.
        _camera->fieldOfView = Mathf::Lerp(_camera->fieldOfView, target, dt * _config->FOVChangeSpeed);
    }
    // With maxYaw 45, a position of 0 gives -45 degrees, 0.5 gives 0 and 1 gives 45.
    const float targetYaw = Mathf::Lerp(-_config->maxYaw, _config->maxYaw, _currentPositionX);
    _transformCached->SetLocalRotation(Quaternion::Lerp(
        _transformCached->localRotation(), Quaternion::Euler(0, targetYaw, 0), dt * _config->lerpSpeed));
    // Read from 0 to 360: a rig coming back from the left reads just below 360 and does not count yet.
    if (waitingStop && _transformCached->localEulerAngles().y <= 5) {
        // Cleared before the event, so a listener that sets it again starts a new wait.
        waitingStop = false;
        OnWaitingStop.Raise();
    }
}
