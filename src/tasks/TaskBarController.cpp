/*
 * Shows task progress on fixed layouts by swapping sprites and moving one frame. A stage request
 * picks the layout and puts the frame on the first icon. A completed cleaning stage hides the
 * frame at once, but its tick waits for a short delay, and _pendingCompletions counts the ticks
 * still waiting. The stage end shows those straight away and sets currentTask back to 1, which the
 * next request relies on. TaskCountEstimate is asked both at the request and at each tick, so both
 * steps work on the same layout as long as the record stays unchanged.
 */
#include "tasks/TaskBarController.h"

#include <string>

#include "flow/StagesController.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/math/Vector2.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "tasks/TaskCountEstimate.h"
#include "teeth/TeethController.h"

namespace {

Transform* ChildOf(GameObject* layout, int index) {
    return layout == nullptr ? nullptr : layout->transform().GetChild(index);
}

void SetChildSprite(GameObject* layout, int index, const Sprite* sprite) {
    Transform* child = ChildOf(layout, index);
    if (child == nullptr) return;
    if (auto* image = child->gameObject().GetComponent<Image>()) image->SetSprite(sprite);
}

}  // namespace

void TaskBarController::Awake() {
    _subscriptions.push_back(StagesController::RequestStageSpawn.Subscribe(
        [this](int, StageConfig* requested) { OnStageRequested(requested); }));
    _subscriptions.push_back(TeethController::CleaningStageChanged.Subscribe(
        [this](ToothIssueDefinition current, ToothIssueDefinition previous, int count) {
            OnCleaningStageChanged(current, previous, count);
        }));
    _subscriptions.push_back(
        StagesController::StageFinished.Subscribe([this](int, bool, bool) { OnStageFinished(); }));
}

void TaskBarController::OnStageRequested(StageConfig* requested) {
    if (requested == nullptr) {
        Log::Error("TaskBarController: a stage was requested without its record");
        return;
    }
    stage = requested;
    Init(TaskCountEstimate::Of(*requested));
}

// Counts other than 1, 2 and 3 leave the layouts and the frame's place as they were and only fire
// "Show". currentTask is not reset here: it is 1 from its initial value or from OnStageFinished.
void TaskBarController::Init(int taskCount) {
    if (taskCount == 1) {
        if (twoTasks != nullptr) twoTasks->SetActive(false);
        if (threeTasks != nullptr) threeTasks->SetActive(false);
        // A single task has no layout of its own, so the frame goes onto this object.
        MoveFrameTo(&transform());
    } else if (taskCount == 2 || taskCount == 3) {
        GameObject* shown = taskCount == 2 ? twoTasks : threeTasks;
        GameObject* hidden = taskCount == 2 ? threeTasks : twoTasks;
        if (shown == nullptr) {
            Log::Error("TaskBarController " + name() + ": no layout for " + std::to_string(taskCount) +
                       " tasks");
        } else {
            shown->SetActive(true);
            MoveFrameTo(ChildOf(shown, 1));
            // The layouts are reused from stage to stage, so ticks left by an earlier one have to
            // be cleared.
            for (int i = 1; i < shown->transform().childCount(); ++i) {
                SetChildSprite(shown, i, taskNotCompleteSprite);
            }
        }
        if (hidden != nullptr) hidden->SetActive(false);
    }
    FireFrameTrigger("Show");
}

void TaskBarController::OnCleaningStageChanged(ToothIssueDefinition, ToothIssueDefinition previous, int) {
    if (previous == ToothIssueDefinition::None) return;
    FireFrameTrigger("Hide");
    // Counted before the wait, so OnStageFinished can tell how many ticks are still due.
    ++_pendingCompletions;
    StartRoutine(CompleteTaskAfterDelay());
}

Routine TaskBarController::CompleteTaskAfterDelay() {
    co_await WaitSeconds(_completionDelay);
    // Zero means the stage end has already shown what was waiting; one more tick would mark a task
    // of the next stage.
    if (_pendingCompletions == 0) co_return;
    --_pendingCompletions;
    CompleteTask();
}

// With two tasks, the first call ticks child 1, moves the frame to child 2 and sets currentTask to
// 2; the second ticks child 2 and sets it to 3; a third returns before "Show". Estimates other
// than 2 and 3 have no icons to tick: the call only counts and shows the frame.
void TaskBarController::CompleteTask() {
    const int estimate = stage == nullptr ? 0 : TaskCountEstimate::Of(*stage);
    if (estimate == 2) {
        if (currentTask > 2) return;
        // The task just finished, as with three: ticking the first child again and again would never show
        // the second task done.
        SetChildSprite(twoTasks, currentTask, taskCompleteSprite);
        if (Transform* next = ChildOf(twoTasks, currentTask + 1)) MoveFrameTo(next);
    } else if (estimate == 3) {
        if (currentTask > 3) return;
        SetChildSprite(threeTasks, currentTask, taskCompleteSprite);
        MoveFrameTo(ChildOf(threeTasks, currentTask + 1));
    }
    ++currentTask;
    FireFrameTrigger("Show");
}

void TaskBarController::OnStageFinished() {
    // The last completion of a stage is announced just before it finishes; shown after the reset it would
    // start the next stage one task ahead.
    StopAllRoutines();
    // Has to run before the reset, as CompleteTask picks the icon by currentTask.
    for (; _pendingCompletions > 0; --_pendingCompletions) CompleteTask();
    currentTask = 1;
}

void TaskBarController::MoveFrameTo(const Transform* target) const {
    if (taskFrame == nullptr || target == nullptr) return;
    auto* frame = taskFrame->GetComponent<RectTransform>();
    auto* targetRect = target->gameObject().GetComponent<RectTransform>();
    if (frame == nullptr || targetRect == nullptr) {
        taskFrame->transform().SetPosition(target->position());
        return;
    }
    // Interface objects are placed by their rects, not their transforms' positions: bring the frame's pivot
    // onto the target's pivot on screen.
    const Transform* parent = taskFrame->transform().parent();
    auto* space = parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    if (space == nullptr) space = frame;
    Vector2 wanted;
    Vector2 now;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *space, targetRect->LocalToScreenPoint(Vector2()), wanted) ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *space, frame->LocalToScreenPoint(Vector2()), now)) {
        return;
    }
    // Both points are in the same local space, so its origin cancels out: with wanted at x = 120
    // and now at x = 20, the frame moves 100 to the right.
    frame->anchoredPosition = frame->anchoredPosition + (wanted - now);
}

void TaskBarController::FireFrameTrigger(const char* trigger) const {
    if (taskFrame == nullptr) return;
    if (auto* animator = taskFrame->GetComponent<Animator>()) animator->SetTrigger(trigger);
}
