/*
 * Turns changes of the cleaning stage into the Animator's switch: a change from one issue to
 * another plays out and back in, while a start or an end sets the switch once.
 */
#include "tasks/TaskAnimationController.h"

#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "teeth/TeethController.h"

void TaskAnimationController::Awake() {
    _animator = GetComponent<Animator>();
    if (_animator == nullptr) {
        Log::Error("TaskAnimationController " + name() + ": no Animator on its object");
        return;
    }
    _subscription = TeethController::CleaningStageChanged.Subscribe(
        [this](ToothIssueDefinition current, ToothIssueDefinition previous, int) {
            if (previous != ToothIssueDefinition::None && current != ToothIssueDefinition::None) {
                StartRoutine(HideAndShowAgain());
                return;
            }
            // Here at least one side is None: None to Plaque shows the frame, Plaque to None hides
            // it.
            _animator->SetBool(showingParameter, previous == ToothIssueDefinition::None);
        });
}

void TaskAnimationController::OnDestroy() { _subscription = {}; }

Routine TaskAnimationController::HideAndShowAgain() {
    _animator->SetBool(showingParameter, false);
    co_await WaitSeconds(0.5f);
    _animator->SetBool(showingParameter, true);
}
