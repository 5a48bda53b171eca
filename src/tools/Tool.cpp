#include "tools/Tool.h"

#include "flow/StagesController.h"
#include "game/InjectMrg.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/GameObject.h"
#include "tools/ToolsController.h"
#include "tools/ToolsSetConfig.h"

namespace {

constexpr float contactHoldTime = 0.1f;

}  // namespace

void Tool::Inject(Container& container) {
    _toolSetConfig = container.Resolve<ToolsSetConfig>();
}

void Tool::Awake() {
    _collider = GetComponentInChildren<CapsuleCollider>(true);
    if (_collider != nullptr) _collider->SetEnabled(false);
    _transformCached = &transform();
    _subscriptions.push_back(
        ToolsController::Activated.Subscribe([this](bool value) { OnToolActivated(value); }));
    _subscriptions.push_back(
        StagesController::StageFinished.Subscribe([this](int, bool, bool) { OnStageFinished(); }));
}

ToolsConfig* Tool::GetCurrentConfig() {
    // Tools come from templates, so the registry is the usual source of the records.
    if (_toolSetConfig == nullptr && InjectMrg::instance != nullptr)
        _toolSetConfig = InjectMrg::instance->_toolSetConfig;
    return _toolSetConfig == nullptr ? nullptr : _toolSetConfig->GetConfigForTool(fixedIssue);
}

void Tool::OnToolActivated(bool activated) {
    if (_collider == nullptr) return;
    _collider->SetEnabled(activated);
    if (const ToolsConfig* config = GetCurrentConfig()) _collider->SetRadius(config->workingRadius);
}

void Tool::OnStageFinished() {
    // The contact volume goes off with the stage; its work ends with it, not a tenth of a second later,
    // which would stress the client again after the meter was reset.
    if (!_working) return;
    _working = false;
    _workingTimer = 0;
    Working.Raise(false);
}

void Tool::OnTriggerEnter(Collider&) {
    OnContact();
}
void Tool::OnTriggerStay(Collider&) {
    OnContact();
}

void Tool::OnContact() {
    _workingTimer = contactHoldTime;
    if (_working) return;
    // Set before raising, so a listener that asks sees the tool working.
    _working = true;
    Working.Raise(true);
}

void Tool::Update() {
    _transformCached->SetLocalPositionAndRotation(Vector3::zero, Quaternion::identity);
    if (!_working) return;
    _workingTimer -= Time::deltaTime();
    if (Input::GetMouseButtonUp(0)) {
        _workingTimer = 0;
    } else if (_workingTimer > 0) {
        const ToolsConfig* config = GetCurrentConfig();
        if (_collider != nullptr && config != nullptr) {
            const float target = config->workingRadius * config->workingRadiusGrowAmount;
            _collider->SetRadius(
                Mathf::Lerp(_collider->radius(), target, Time::deltaTime() * config->workingRadiusGrowSpeed));
        }
        return;
    }
    _working = false;
    Working.Raise(false);
}
