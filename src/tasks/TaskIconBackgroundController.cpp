/*
 * Ties a slot to one issue of the level and eases its scale up while that issue is being cleaned.
 * The events only set fields; Update does the scaling. A slot past the end of the list gets None
 * and stays at normal size.
 */
#include "tasks/TaskIconBackgroundController.h"

#include "platform/core/Time.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "teeth/TeethController.h"

void TaskIconBackgroundController::Awake() {
    _transformCached = &transform();
    _subscriptions.push_back(TeethController::DefinedLevelIssues.Subscribe(
        [this](const std::vector<ToothIssueDefinition>& issues) {
            _assosiatedIssue = taskOrder < static_cast<int>(issues.size())
                                   ? issues[static_cast<size_t>(taskOrder)]
                                   : ToothIssueDefinition::None;
        }));
    _subscriptions.push_back(TeethController::CleaningStageChanged.Subscribe(
        [this](ToothIssueDefinition current, ToothIssueDefinition, int) {
            // The test for None keeps unused slots, whose issue is None, from matching when
            // cleaning ends.
            _showing = current == _assosiatedIssue && current != ToothIssueDefinition::None;
        }));
}

void TaskIconBackgroundController::OnDestroy() { _subscriptions.clear(); }

void TaskIconBackgroundController::Update() {
    const Vector3 target = Vector3::one * (_showing ? _showingScale : 1.0f);
    // Closes a share of the remaining gap: a 0.02 s frame takes 6% of it, from 1 to 1.072.
    _transformCached->SetLocalScale(
        Vector3::Lerp(_transformCached->localScale(), target, Time::deltaTime() * _showingLerpSpeed));
}
