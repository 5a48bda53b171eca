#include "treatments/deadtooth/DeadTooth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "debug/SkipLevelButtonDebug.h"
#include "economy/SkinsController.h"
#include "monetization/SkipLevelButton.h"
#include "patient/StressController.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "teeth/Tooth.h"
#include "treatments/deadtooth/DeadToothConfig.h"
#include "tutorial/GuideMrg.h"

namespace {
// A skipped or failed stage runs the rest of a started extraction by itself, this many screen widths a
// frame.
constexpr float skippedDragDelta = 0.1f;
}  // namespace

void DeadTooth::Inject(Container& container) {
    _config = container.Resolve<DeadToothConfig>();
}

void DeadTooth::Awake() {
    _transformCached = &transform();
    _parentTooth = GetComponentInParent<Tooth>();
    _renderer = GetComponentInChildren<MeshRenderer>(true);
    _collider = GetComponent<Collider>();
    if (extractorView != nullptr) extractorView->SetActive(false);
    if (_config == nullptr) {
        Log::Error("DeadTooth " + name() + ": no DeadToothConfig bound");
        return;
    }
    if (_parentTooth == nullptr) {
        Log::Error("DeadTooth " + name() + ": no Tooth on the object or its parents");
        return;
    }
    // A template fault, but not one to hold the stage for: such a tooth counts as fixed once its turn comes.
    if (_collider == nullptr) Log::Error("DeadTooth " + name() + ": no collider to grip the tooth by");
    _gumSide = _parentTooth->toothId < 30 ? 1.0f : -1.0f;
    _subscriptions.push_back(Tooth::ReadyToClean.Subscribe(
        [this](Tooth* tooth, ToothIssueDefinition issue) { OnToothReadyToClean(tooth, issue); }));
    _subscriptions.push_back(SkipLevelButton::SkipLevelRequested.Subscribe([this] { OnSkipRequtested(); }));
    _subscriptions.push_back(
        SkipLevelButtonDebug::SkipLevelRequested.Subscribe([this] { OnSkipRequtested(); }));
    _subscriptions.push_back(StressController::LimitReached.Subscribe([this] { OnLimitReached(); }));
    _subscriptions.push_back(
        GuideMrg::OnStartGuiding.Subscribe([this](bool guiding, bool) { LockMove(guiding); }));
}

void DeadTooth::OnToothReadyToClean(Tooth* tooth, ToothIssueDefinition issue) {
    if (issue != ToothIssueDefinition::Decay || tooth != _parentTooth ||
        !tooth->CheckIfAffectedByIssue(ToothIssueDefinition::Decay))
        return;
    _canBeCleaned = true;
    // Nothing can grip a tooth without a collider; waiting for a grip would hold the stage for good.
    if (_collider == nullptr || !_collider->enabled()) {
        _pullingProgress = 0;
        _totalProgress = 1;
        ProgressChanged.Raise(_totalProgress);
        FinishExtraction();
    }
}

void DeadTooth::OnTriggerEnter(Collider& other) {
    if (!_canBeCleaned || _isFixed) return;
    // Only the tool grips; the rope's links and the face's volumes brush past the teeth too.
    if (other.gameObject().layer != LayerMask::NameToLayer("Tool")) return;
    if (_gripped != nullptr && _gripped.get() != this) return;
    _gripped = this;
    if (extractorView != nullptr) extractorView->SetActive(true);
    _removingStarted = true;
    RemovingStarted.Raise();
}

void DeadTooth::Update() {
    if (!_canBeCleaned || _isFixed) return;
    if (lockMove_Guide) {
        // The finger's travel while the guide holds the tooth is not caught up afterwards.
        _hasMousePosition = false;
        return;
    }
    if (_removingStarted) {
        PullStart.Raise(_parentTooth->toothId);
        ProgressToothExtraction();
        if (_isFixed) return;
    }
    Pose();
}

void DeadTooth::Pose() {
    if (_pullingProgress <= 0) {
        const float angle =
            _config->idleShakeAmplitude * std::sin(Time::time() * _config->idleShakeFrequency);
        _transformCached->SetLocalRotation(Quaternion::Euler(angle, 0, 0));
        _transformCached->SetLocalPosition(Vector3::zero);
        return;
    }
    // The shake fades as the tooth comes out, and the swap swings it towards the camera and back.
    const float angle = std::sin(_pullingProgress * _config->pullingShakeFrequency) *
                        _config->pullingShakeAmplitude * (1 - _pullingProgress);
    _transformCached->SetLocalRotation(Quaternion::Euler(angle, 0, 0));
    _transformCached->SetLocalPosition({0, -_gumSide * _pullingProgress * _config->pullingHeight,
                                        -std::sin(_animationProgress * Mathf::PI) * _animationAmount});
}

void DeadTooth::MeasureFingerTravel() {
    // Only the path's length counts. A fresh touch, or one the tooth did not see go up (it was frozen by
    // the guide meanwhile), starts a new measurement at no travel.
    if (!Input::GetMouseButton(0)) {
        _hasMousePosition = false;
        _dragDelta = 0;
        return;
    }
    const Vector3 pointer = Input::mousePosition();
    if (_hasMousePosition) {
        _dragDelta = (_previousMousePosition - pointer).magnitude() / static_cast<float>(Screen::width());
    } else {
        _hasMousePosition = true;
        _dragDelta = 0;
    }
    _previousMousePosition = pointer;
}

void DeadTooth::ProgressToothExtraction() {
    MeasureFingerTravel();
    if (_isSkipped) _dragDelta = skippedDragDelta;
    const float step = _dragDelta * _config->pullingSpeed;
    if (!_isPulled) {
        _pullingProgress = Mathf::Clamp(_pullingProgress + step, 0.0f, 1.0f);
        _totalProgress = _pullingProgress * 0.5f;
        ProgressChanged.Raise(_totalProgress);
        if (_pullingProgress >= 1) {
            _isPulled = true;
            _parentTooth->RepairPositionAndRotationInstant();
            Pulled.Raise();
        }
        return;
    }
    if (!_isReplaced) {
        _animationProgress += Time::deltaTime() * _config->replaceAnimationSpeed * (_isSkipped ? 2.0f : 1.0f);
        if (_animationProgress >= 0.5f) WearNewToothMaterial();
        if (_animationProgress >= 1) {
            _isReplaced = true;
            _animationProgress = 1;
            Replaced.Raise(_parentTooth->toothId);
        }
        return;
    }
    if (_pullingProgress <= 0) return;
    _pullingProgress = Mathf::Clamp(_pullingProgress - step, 0.0f, 1.0f);
    _totalProgress = 1 - 0.5f * _pullingProgress;
    ProgressChanged.Raise(_totalProgress);
    // Formatted in place: it is written every frame of the push.
    char line[48];
    const int length = std::snprintf(line, sizeof line, "----_pullingProgress%g", _pullingProgress);
    Log::Debug(std::string_view(line, static_cast<size_t>(std::max(length, 0))));
    if (_pullingProgress <= 0) FinishExtraction();
}

void DeadTooth::WearNewToothMaterial() {
    if (_renderer == nullptr) return;
    Material* material = nullptr;
    if (SkinsController* skins = SkinsController::instance) material = skins->GetCurrentToothMaterial();
    // Without the skins the new tooth is the healthy one it turns into.
    if (material == nullptr) {
        const GameObject* healthy = _parentTooth->GetHealthToothObject();
        const Renderer* renderer = healthy != nullptr ? healthy->GetComponent<Renderer>() : nullptr;
        if (renderer != nullptr) material = renderer->sharedMaterial();
    }
    if (material != nullptr && _renderer->sharedMaterial() != material)
        _renderer->SetSharedMaterial(material);
}

void DeadTooth::FinishExtraction() {
    if (_isFixed) return;
    _isFixed = true;
    _removingStarted = false;
    if (_gripped.get() == this) _gripped = nullptr;
    if (extractorView != nullptr) extractorView->SetActive(false);
    if (_collider != nullptr) _collider->SetEnabled(false);
    _transformCached->SetLocalPositionAndRotation(Vector3::zero, Quaternion::identity);
    Removed.Raise();
    _parentTooth->MarkIssueAsFixed(ToothIssueDefinition::Decay);
    // The new tooth is in: the healthy view, in the same skin, takes over from the model.
    if (_renderer != nullptr) _renderer->gameObject().SetActive(false);
    _parentTooth->RequestHealthToothView();
}
