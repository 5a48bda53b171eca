/*
 * Turns pointer drags into a logic position, x as a yaw in degrees and y as a height, and poses
 * the transform from it. Update adds the drag, the push near a screen edge or the remaining
 * inertia; RefreshPosition then clamps the result to the config's bounds, writes the pose and
 * raises the normalised position. Events from elsewhere act on the same state by locking,
 * unlocking or resetting it. Without a config for fixedIssue, neither Update nor RefreshPosition
 * changes anything.
 */
#include "tools/ToolMover.h"

#include "flow/CameraConfig.h"
#include "flow/StagesController.h"
#include "game/InjectMrg.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "settings/OptionsWindow.h"
#include "tools/Tool.h"
#include "tools/ToolsSetConfig.h"
#include "treatments/deadtooth/DeadTooth.h"
#include "tutorial/GuideMrg.h"

namespace {

// A touch this high up the screen is on the interface, not on the tool.
constexpr float steeringTopShare = 0.95f;
constexpr float moverDepth = -2;
// At a 0.02 s frame the pivot covers 0.1 of the distance left to its target depth.
constexpr float pivotDepthSpeed = 5;

}  // namespace

void ToolMover::Inject(Container& container) {
    _toolSetConfig = container.Resolve<ToolsSetConfig>();
    _cameraConfig = container.Resolve<CameraConfig>();
}

void ToolMover::Awake() {
    if (toolTeethPivot != nullptr)
        _targetRenderer = toolTeethPivot->gameObject().GetComponent<SpriteRenderer>();
    _subscriptions.push_back(Tool::Working.Subscribe([this](bool working) { OnToolWorking(working); }));
    _subscriptions.push_back(DeadTooth::RemovingStarted.Subscribe([this] { OnRemovingStarted(); }));
    _subscriptions.push_back(DeadTooth::Removed.Subscribe([this] { OnRemoved(); }));
    _subscriptions.push_back(
        OptionsWindow::RequestToolMovementLock.Subscribe([this](bool lock) { OnMoveLockRequested(lock); }));
    _subscriptions.push_back(GuideMrg::OnStartGuiding.Subscribe(
        [this](bool guiding, bool stopCamera) { LockMove(guiding, stopCamera); }));
    _subscriptions.push_back(
        StagesController::StageFinished.Subscribe([this](int, bool, bool) { OnStageFinished(); }));
}

void ToolMover::OnDisable() {
    _tracking = false;
}

// The next stage starts with the tool in the middle of the mouth, where the camera looks; the tools
// controller carries this pose over to the tool it swaps in.
void ToolMover::OnStageFinished() {
    // The speeds are cleared along with the position, or the inertia branch of Update would drift
    // the tool off centre again. The pose is written directly, so no normalised position is raised
    // here.
    _currentPositionX = 0;
    _currentPositionY = 0;
    _lastHorizontalSpeed = 0;
    _lastVerticalSpeed = 0;
    TransformCached().SetLocalPositionAndRotation({0, 0, moverDepth}, Quaternion::identity);
}

void ToolMover::Start() {
    // Both gains are 0 until they are first set, and until then a drag moves nothing.
    SetGains(false);
    if (_cameraConfig == nullptr && InjectMrg::instance != nullptr)
        _cameraConfig = InjectMrg::instance->_cameraConfig;
}

Transform& ToolMover::TransformCached() {
    if (_transformCached == nullptr) _transformCached = &transform();
    return *_transformCached;
}

ToolsConfig* ToolMover::GetCurrentConfig() {
    if (_toolSetConfig == nullptr && InjectMrg::instance != nullptr)
        _toolSetConfig = InjectMrg::instance->_toolSetConfig;
    return _toolSetConfig == nullptr ? nullptr : _toolSetConfig->GetConfigForTool(fixedIssue);
}

void ToolMover::SetGains(bool working) {
    const ToolsConfig* config = GetCurrentConfig();
    if (config == nullptr) return;
    _currentHorizontalSpeed =
        working ? config->movementSpeedActiveHorizontal : config->movementSpeedInactiveHorizontal;
    _currentVerticalSpeed =
        working ? config->movementSpeedActiveVertical : config->movementSpeedInactiveVertical;
}

void ToolMover::OnToolWorking(bool working) {
    SetGains(working);
}

void ToolMover::SetPivotShown(bool shown) {
    if (toolTeethPivot != nullptr) toolTeethPivot->gameObject().SetActive(shown);
}

void ToolMover::SetModelShown(bool shown) {
    if (shown) {
        for (const Ref<Renderer>& renderer : _hiddenRenderers) {
            if (renderer != nullptr) renderer->SetEnabled(true);
        }
        _hiddenRenderers.clear();
        return;
    }
    Transform* model = TransformCached().Find("Model");
    if (model == nullptr) return;
    // Only those drawn now, so that parts hidden for their own reasons stay hidden afterwards.
    for (Renderer* renderer : model->gameObject().GetComponentsInChildren<Renderer>(true)) {
        // Renderers already hidden by an earlier call are skipped too, so hiding twice adds no
        // duplicates.
        if (!renderer->enabled()) continue;
        renderer->SetEnabled(false);
        _hiddenRenderers.emplace_back(renderer);
    }
}

void ToolMover::OnRemovingStarted() {
    LockMovement();
    SetPivotShown(false);
    SetModelShown(false);
}

void ToolMover::OnRemoved() {
    UnlockMovement();
    SetPivotShown(true);
    SetModelShown(true);
}

void ToolMover::OnMoveLockRequested(bool lock) {
    if (lock) {
        LockMovement();
    } else {
        UnlockMovement();
    }
}

// The lock is a plain flag, not a count: one UnlockMovement releases the tool however many locks
// came before.
void ToolMover::LockMovement() {
    _canMove = false;
    _tracking = false;
    _lastHorizontalSpeed = 0;
    _lastVerticalSpeed = 0;
}

void ToolMover::UnlockMovement() {
    _canMove = true;
    _lastHorizontalSpeed = 0;
    _lastVerticalSpeed = 0;
    RefreshPosition();
}

void ToolMover::UnlockMovement(float x, float y) {
    // The values go in before the unlock so that its RefreshPosition clamps and shows them.
    _currentPositionX = x;
    _currentPositionY = y;
    UnlockMovement();
}

void ToolMover::LockMove(bool value, bool) {
    // Kept apart from _canMove because Update needs both locks open: releasing one never ends the
    // other. The second argument is ignored.
    lockMove_Guide = value;
}

void ToolMover::Update() {
    if (!_canMove || lockMove_Guide) return;
    const ToolsConfig* config = GetCurrentConfig();
    if (config == nullptr) return;
    const Vector3 pointer = Input::mousePosition();
    // On a fresh press or an untracked frame the start point becomes the current pointer, which
    // makes this frame's drag zero. This must come before _tracking is updated, or a finger
    // already down would pass for a continued drag.
    if (Input::GetMouseButtonDown(0) || !_tracking) _previousPosition = pointer;
    _tracking = Input::GetMouseButton(0);
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    const float dt = Time::deltaTime();
    if (Input::GetMouseButton(0) && pointer.y < steeringTopShare * height) {
        const Vector3 d = pointer - _previousPosition;
        // Both axes over the height, so the feel does not depend on the screen's width.
        _lastHorizontalSpeed = d.x * _currentHorizontalSpeed / height;
        _lastVerticalSpeed = d.y * _currentVerticalSpeed / height;
        // The minus sign makes a rightward drag lower the yaw. At the default inactive gain of
        // 130, a drag of a tenth of the screen height turns the tool by 13 degrees.
        _currentPositionX -= _lastHorizontalSpeed;
        _currentPositionY += _lastVerticalSpeed;
        _previousPosition = pointer;
        if (_cameraConfig != nullptr) {
            // The push grows from 0 at the band's inner border to its full size at the screen
            // edge, so halfway in it is half. It acts even while the finger rests, hence the frame
            // time, and it is not stored in the last speed, so it leaves no inertia.
            const float band = _cameraConfig->edgeMoveDistance * width;
            const float push = _currentHorizontalSpeed * dt * _cameraConfig->edgeSpeedMultiplier;
            if (band > 0 && pointer.x < band) {
                _currentPositionX += (1 - pointer.x / band) * push;
            } else if (band > 0 && pointer.x > width - band) {
                _currentPositionX -= ((pointer.x - (width - band)) / band) * push;
            }
        }
    } else {
        // Also reached while a held pointer is in the top strip. With a drag amount of 10 and a
        // 0.02 s frame, each step keeps 80 percent of the one before.
        _lastHorizontalSpeed = Mathf::Lerp(_lastHorizontalSpeed, 0, dt * config->movementInertiaDragAmount);
        _lastVerticalSpeed = Mathf::Lerp(_lastVerticalSpeed, 0, dt * config->movementInertiaDragAmount);
        _currentPositionX -= _lastHorizontalSpeed;
        _currentPositionY += _lastVerticalSpeed;
    }
    RefreshPosition();
    if (_targetRenderer != nullptr) _targetRenderer->SetEnabled(config->showTargetingCircle);
}

void ToolMover::RefreshPosition() {
    const ToolsConfig* config = GetCurrentConfig();
    if (config == nullptr) return;
    // Clamping the stored values, not just the pose, keeps overshoot from piling up at a bound, so
    // a reversed drag takes effect at once.
    _currentPositionX = Mathf::Clamp(_currentPositionX, -config->horizontalBounds, config->horizontalBounds);
    _currentPositionY = Mathf::Clamp(_currentPositionY, -config->verticalBounds, config->verticalBounds);
    TransformCached().SetLocalPositionAndRotation({0, _currentPositionY, moverDepth},
                                                  Quaternion::Euler(0, _currentPositionX, 0));
    if (toolTeethPivot != nullptr) {
        // Y = 0 counts as the lower jaw.
        const float target =
            _currentPositionY > 0 ? config->topTeethToolDistance : config->botTeethToolDistance;
        const float z =
            Mathf::Lerp(toolTeethPivot->localPosition().z, target, Time::deltaTime() * pivotDepthSpeed);
        toolTeethPivot->SetLocalPosition({0, 0, z});
    }
    // Zero bounds would divide by zero; such a tool sits at the centre.
    const float h =
        config->horizontalBounds > 0 ? _currentPositionX / (2 * config->horizontalBounds) + 0.5f : 0.5f;
    // Maps the range between the bounds to 0..1: with bounds of 1.5, a height of 0.75 gives 0.75 /
    // 3 + 0.5 = 0.75.
    const float v =
        config->verticalBounds > 0 ? _currentPositionY / (2 * config->verticalBounds) + 0.5f : 0.5f;
    ToolNormalizedPositionChanged.Raise(h, v);
}
