/*
 * Holds the tool instances and does two jobs each frame: it tracks the current tool's activation
 * and animates the swap to a new one. A cleaning stage change locks the movers, picks the tool by
 * issue number and starts the swap, whose end unlocks them at the saved position. Activation
 * follows the primary button. A stage's finish blocks it until the next stage starts.
 */
#include "tools/ToolsController.h"

#include <cmath>
#include <string>

#include "flow/StagesController.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "teeth/TeethController.h"
#include "tools/ToolMover.h"
#include "tools/ToolsConfig.h"

namespace {

// Read with a default of 0, so with nothing stored a press activates the tool at once, without
// filling up.
constexpr const char* showActivationCircleKey = "ShowActivationCircle";

}  // namespace

void ToolsController::Awake() {
    // The engine's input is already a single pointer with one primary button, so there is no multi-touch to
    // switch off.
    LoadTooth();
    _subscriptions.push_back(TeethController::CleaningStageChanged.Subscribe(
        [this](ToothIssueDefinition current, ToothIssueDefinition previous, int teeth) {
            OnCleaningStageChanged(current, previous, teeth);
        }));
    _subscriptions.push_back(
        StagesController::StageFinished.Subscribe([this](int, bool, bool) { OnStageFinished(); }));
    _subscriptions.push_back(
        StagesController::StageStarted.Subscribe([this](int, StageConfig*) { OnStageStarted(); }));
    _transformCached = &transform();
    _toolMovers.clear();
    for (size_t i = 1; i < toolObjects.size(); ++i) {
        GameObject* tool = toolObjects[i];
        if (tool == nullptr) {
            _toolMovers.push_back(nullptr);
            continue;
        }
        // Sharing this parent is what lets the swap in Update move the tools by shifting one
        // transform.
        tool->transform().SetParent(_transformCached);
        tool->SetActive(false);
        _toolMovers.push_back(tool->GetComponentInChildren<ToolMover>(true));
    }
}

void ToolsController::LoadTooth() {
    toolObjects.clear();
    std::vector<GameObject*> loaded;
    for (std::string_view path : toolPaths) {
        const Template* original = Resources::Load(path);
        if (original == nullptr) {
            Log::Error("tool template not found: " + std::string(path));
            loaded.push_back(nullptr);
            continue;
        }
        loaded.push_back(&Instantiate(*original));
    }
    // The empty first slot lines indices up with issue numbers: the third path lands in
    // toolObjects[3], and its mover in _toolMovers[2].
    toolObjects.push_back(nullptr);
    toolObjects.insert(toolObjects.end(), loaded.begin(), loaded.end());
}

ToolMover* ToolsController::MoverOf(ToothIssueDefinition issue) const {
    const int index = static_cast<int>(issue) - 1;
    if (index < 0 || index >= static_cast<int>(_toolMovers.size())) return nullptr;
    return _toolMovers[static_cast<size_t>(index)];
}

void ToolsController::LockAllTools() {
    for (ToolMover* mover : _toolMovers) {
        if (mover != nullptr) mover->LockMovement();
    }
}

void ToolsController::OnStageFinished() {
    LockAllTools();
    // A failed stage leaves its teeth in place under the finished screen: a finger still down, or pressing
    // a button there, must not go on scraping them, stressing the client or earning gold.
    _stageEnded = true;
    _activationTimer = 0;
    // The next stage's first tool comes in at the middle, where its movers were put back, not where the
    // last tool of this stage was left.
    _savedPosition = Vector2::zero;
    if (!_isToolActivated) return;
    _isToolActivated = false;
    Activated.Raise(false);
}

void ToolsController::OnStageStarted() {
    _stageEnded = false;
}

void ToolsController::OnCleaningStageChanged(ToothIssueDefinition current, ToothIssueDefinition, int) {
    if (_currentToolObject != nullptr) {
        // The outgoing tool's pose and logic position must be read before _currentTool and
        // _currentToolObject are overwritten below. They are what lets the new tool appear where
        // the old one was.
        const Transform& from = _currentToolObject->transform();
        for (GameObject* tool : toolObjects) {
            if (tool != nullptr)
                tool->transform().SetLocalPositionAndRotation(from.localPosition(), from.localRotation());
        }
        if (ToolMover* mover = MoverOf(_currentTool)) _savedPosition = mover->GetCurrentLogicPosition();
    }
    _currentTool = current;
    _isSwaping = true;
    _swapTimer = 1;
    LockAllTools();
    const int index = static_cast<int>(current);
    _currentToolObject = index > 0 && index < static_cast<int>(toolObjects.size())
                             ? toolObjects[static_cast<size_t>(index)]
                             : nullptr;
    ToolMover* mover = current == ToothIssueDefinition::None ? nullptr : MoverOf(current);
    _currentToolConfig = mover != nullptr ? mover->GetCurrentConfig() : nullptr;
    _activationTimer = 0;
    ActivationProgressChanged.Raise(0.0f);
}

void ToolsController::Update() {
    HandleToolActivation();
    if (!_isSwaping) return;
    _swapTimer = Mathf::Clamp01(_swapTimer - Time::deltaTime() * _swapSpeed);
    // The timer runs from 1 to 0, in half a second at speed 2, so the sine swings the tools out
    // and back. At 0.5 the offset peaks at (3, 0, -3), and there the old tool is exchanged for the
    // new.
    const float s = std::sin(Mathf::PI * _swapTimer);
    _transformCached->SetLocalPosition({s * _swapDistance, 0, -s * _swapDistance});
    if (_swapTimer <= 0.5f) {
        for (size_t i = 0; i < toolObjects.size(); ++i) {
            if (toolObjects[i] != nullptr)
                toolObjects[i]->SetActive(static_cast<int>(i) == static_cast<int>(_currentTool));
        }
    }
    if (_swapTimer > 0) return;
    _isSwaping = false;
    for (ToolMover* mover : _toolMovers) {
        if (mover != nullptr) mover->UnlockMovement(_savedPosition.x, _savedPosition.y);
    }
    // With the button held and no fill-up, the timer goes from 0 back to 1 within one
    // HandleToolActivation call, so no change is seen there. Raising the event again tells
    // listeners that the swapped-in tool is active.
    if (_isToolActivated) Activated.Raise(true);
}

void ToolsController::HandleToolActivation() {
    if (_currentToolConfig == nullptr || _stageEnded) return;
    const float activationTime = _currentToolConfig->toolActivationTime;
    if (!Input::GetMouseButton(0)) {
        _activationTimer = 0;
        if (activationTime != 0) ActivationProgressChanged.Raise(0.0f);
    } else if (activationTime != 0 && Prefs::GetInt(showActivationCircleKey, 0) != 0) {
        // With an activation time of 1 and a 0.02 s frame this adds 0.02, so filling takes about
        // 50 frames.
        _activationTimer = Mathf::Clamp01(_activationTimer + Time::deltaTime() / activationTime);
        ActivationProgressChanged.Raise(_activationTimer);
    } else {
        _activationTimer = 1;
    }
    // Comparing with exactly 1 works because the timer gets there by clamping or by direct
    // assignment. The flag limits the event to real changes.
    if (_isToolActivated && _activationTimer != 1) {
        _isToolActivated = false;
        Activated.Raise(false);
    } else if (!_isToolActivated && _activationTimer == 1) {
        _isToolActivated = true;
        Activated.Raise(true);
    }
}
