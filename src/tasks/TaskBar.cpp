/*
 * Lays out a row of task elements and moves it along as cleaning stages complete.
 * RequestStageSpawn fixes the number of tasks and StageStarted builds the row from it, so the
 * request has to come first. A completion ticks an icon and starts Slide, which brings the frame
 * back and hands over to Expand. These steps share currentTask, the index of the task in progress:
 * the tick uses its old value, the spacing its new one. The stage end stops both routines and
 * removes the elements.
 */
#include "tasks/TaskBar.h"

#include "flow/StagesController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tasks/TaskCountEstimate.h"
#include "teeth/TeethController.h"

void TaskBar::Awake() {
    _subscriptions.push_back(StagesController::RequestStageSpawn.Subscribe(
        [this](int, StageConfig* stage) { OnStageRequested(stage); }));
    _subscriptions.push_back(
        StagesController::StageStarted.Subscribe([this](int, StageConfig*) { OnStageStarted(); }));
    _subscriptions.push_back(TeethController::CleaningStageChanged.Subscribe(
        [this](ToothIssueDefinition current, ToothIssueDefinition previous, int count) {
            OnCleaningStageChanged(current, previous, count);
        }));
    _subscriptions.push_back(
        StagesController::StageFinished.Subscribe([this](int, bool, bool) { OnStageFinished(); }));
}

// On a null stage the count from the request before stays in force.
void TaskBar::OnStageRequested(StageConfig* stage) {
    if (stage == nullptr) {
        Log::Error("TaskBar: a stage was requested without its record");
        return;
    }
    currentStage = stage;
    amountOfTasks = TaskCountEstimate::Of(*stage);
}

void TaskBar::OnStageStarted() {
    InitElements();
}

void TaskBar::InitElements() {
    if (taskBarPivot == nullptr) {
        Log::Error("TaskBar " + name() + ": no taskBarPivot");
        return;
    }
    // A start without a finish before it would otherwise leave the old row under the new one.
    DestroyElements();
    const int n = amountOfTasks;
    const float s = elementSpacing;
    taskBarPivot->gameObject().SetActive(true);
    currentTask = 0;
    // One slot per task even without a template: OnCleaningStageChanged takes the size as its
    // limit, and CompleteTask skips icons that are null.
    taskElementIcons.assign(static_cast<size_t>(n), nullptr);

    const float width = s * n + _elementSize * n;
    taskBarPivot->sizeDelta = Vector2(width, _elementSize);
    if (decoBar != nullptr) decoBar->sizeDelta = Vector2(width, 10);

    if (taskElement == nullptr && n > 0) Log::Error("TaskBar " + name() + ": no taskElement template");
    for (int i = 0; i < n && taskElement != nullptr; ++i) {
        GameObject& element = Instantiate(*taskElement, &taskBarPivot->transform());
        // Elements after the first stand 2 × spacing further off, which sets the current one
        // apart: with spacing 10 the x values are 0, 130 and 240.
        const float offset = i == 0 ? 0 : 2 * s;
        if (auto* rect = element.GetComponent<RectTransform>()) {
            rect->anchoredPosition = Vector2(offset + (s + _elementSize) * i, _elementY);
        }
        taskElements.push_back(&element);
        taskElementIcons[static_cast<size_t>(i)] = element.GetComponentInChildren<Image>(true);
    }

    // With a centred pivot this puts the row's left edge 50, half an element, left of the anchor
    // whatever the width: three tasks at spacing 10 make it 330 wide, with x = 115.
    taskBarPivot->anchoredPosition = Vector2(width * 0.5f - 50, 0);
    FireFrameTrigger("Show");
}

void TaskBar::OnCleaningStageChanged(ToothIssueDefinition current, ToothIssueDefinition previous, int) {
    currentIssue = current;
    const bool completes = previous != ToothIssueDefinition::None;
    // The estimate can fall short of the cleaning stages actually run: a completion with no element left to
    // tick only counts, and leaves the row and the frame as they are.
    if (completes && (taskBarPivot == nullptr || currentTask < 0 ||
                      currentTask >= static_cast<int>(taskElementIcons.size()))) {
        ++currentTask;
        return;
    }
    FireFrameTrigger("Hide");
    if (completes) CompleteTask();
}

void TaskBar::CompleteTask() {
    const int k = currentTask;
    currentTask = k + 1;
    if (Image* icon = taskElementIcons[static_cast<size_t>(k)]) icon->SetSprite(taskCompleteSprite);
    const float x0 = taskBarPivot->anchoredPosition.x;
    const float s = elementSpacing;
    // With spacing 10 and three tasks, the first completion moves the row by 100 + 30 = 130, the x
    // of element 1. The second, where k + 2 is 3, moves it by 110, which makes 240 in all, the x
    // of element 2.
    const float step = k + 2 < amountOfTasks ? 3 * s : s;
    StartRoutine(Slide(x0, x0 - _elementSize - step));
}

Routine TaskBar::Slide(float from, float to) {
    float remaining = _slideDuration;
    while (true) {
        remaining -= Time::deltaTime();
        const float t = Mathf::Clamp01((1 - remaining) / _slideDuration);
        if (taskBarPivot != nullptr) taskBarPivot->anchoredPosition = Vector2(Mathf::Lerp(from, to, t), 0);
        // Tested after the move, so the last pass, where t is 1, leaves the row at its goal.
        if (remaining <= 0) break;
        co_await NextFrame();
    }
    FireFrameTrigger("Show");
    StartRoutine(Expand());
}

Routine TaskBar::Expand() {
    co_await WaitSeconds(_expandDelay);
    const float s = elementSpacing;
    float remaining = _expandDuration;
    while (true) {
        remaining -= Time::deltaTime();
        const float t = Mathf::Clamp01((1 - remaining) / _expandDuration);
        for (size_t i = 0; i < taskElements.size(); ++i) {
            auto* rect = taskElements[i]->GetComponent<RectTransform>();
            if (rect == nullptr) continue;
            const int index = static_cast<int>(i);
            // Opens the gaps round the new current task: with spacing 10 and currentTask 1,
            // elements 0, 1 and 2 head for 0, 130 and 260.
            const float push = index == currentTask ? 2 * s : index == currentTask + 1 ? 4 * s : 0;
            const float target = push + (s + _elementSize) * index;
            rect->anchoredPosition = Vector2(Mathf::Lerp(rect->anchoredPosition.x, target, t), _elementY);
        }
        if (remaining <= 0) break;
        co_await NextFrame();
    }
}

void TaskBar::OnStageFinished() {
    // The slide of the last task would otherwise bring the frame back over a finished stage, and a late
    // expand would move the next stage's elements.
    StopAllRoutines();
    DestroyElements();
    if (taskBarPivot != nullptr) taskBarPivot->gameObject().SetActive(false);
}

// With the icons cleared, a completion that arrives before the next row is built is only counted,
// since no index is below the size.
void TaskBar::DestroyElements() {
    for (GameObject* element : taskElements) Destroy(*element);
    taskElements.clear();
    taskElementIcons.clear();
}

void TaskBar::FireFrameTrigger(const char* trigger) const {
    if (taskFrame == nullptr) return;
    if (auto* animator = taskFrame->GetComponent<Animator>()) animator->SetTrigger(trigger);
}
