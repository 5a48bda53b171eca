/*
 * Listens for changes of the cleaning stage and, when the new issue is the one its tool fixes,
 * raises RegisterRopeToolTarget with its own body. Cable and Rope take that body as their anchor.
 */
#include "tools/RopeToolTargetController.h"

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "teeth/TeethController.h"
#include "tools/Tool.h"

void RopeToolTargetController::Awake() {
    _parentTool = GetComponentInParent<Tool>();
    _rigidbodyCached = GetComponent<Rigidbody>();
    if (_parentTool == nullptr) {
        Log::Error(fmt::format("RopeToolTargetController '{}' has no Tool on it or above it", name()));
    }
    // The body is required only with usingCable on; a tool without a cable never passes it.
    if (usingCable && _rigidbodyCached == nullptr) {
        Log::Error(
            fmt::format("RopeToolTargetController '{}' has no Rigidbody to hang the cable from", name()));
    }
    _subscriptions.push_back(TeethController::CleaningStageChanged.Subscribe(
        [this](ToothIssueDefinition current, ToothIssueDefinition previous, int broken) {
            OnCleaningStageChanged(current, previous, broken);
        }));
}

void RopeToolTargetController::OnCleaningStageChanged(ToothIssueDefinition current, ToothIssueDefinition,
                                                      int) {
    // A tool that does not match stays silent, so the earlier anchor holds until a matching tool
    // replaces it.
    if (_parentTool == nullptr || current != _parentTool->fixedIssue) return;
    RegisterRopeToolTarget.Raise(usingCable ? _rigidbodyCached : nullptr);
}
