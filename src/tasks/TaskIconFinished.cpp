/*
 * Counts finished tasks from the cleaning stage announcements and turns the tick on once that
 * count passes the slot's order. The tick turning on may start a routine that waits and then asks
 * for an interstitial. StageStarted decides beforehand whether the stage shows ads at all.
 */
#include "tasks/TaskIconFinished.h"

#include <string>

#include "flow/StagesController.h"
#include "monetization/UIAds.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "teeth/TeethController.h"

void TaskIconFinished::Awake() {
    _targetImage = GetComponent<Image>();
    if (_targetImage == nullptr) {
        Log::Error("TaskIconFinished " + name() + ": no Image on its object");
        return;
    }
    _targetImage->SetEnabled(false);
    _subscriptions.push_back(StagesController::StageStarted.Subscribe(
        [this](int stage, StageConfig*) { showTaskAds = stage > 5; }));
    _subscriptions.push_back(TeethController::CleaningStageChanged.Subscribe(
        [this](ToothIssueDefinition, ToothIssueDefinition previous, int count) {
            OnCleaningStageChanged(previous, count);
        }));
}

void TaskIconFinished::OnDestroy() { _subscriptions.clear(); }

bool TaskIconFinished::tickShown() const { return _targetImage != nullptr && _targetImage->enabled(); }

void TaskIconFinished::OnCleaningStageChanged(ToothIssueDefinition previous, int count) {
    // A previous kind of None marks the opening of a sequence and resets the count; any other adds
    // one finished task. A slot of order 1 stays unticked at 1 and shows its tick at 2.
    _finishedTasksAmount = previous != ToothIssueDefinition::None ? _finishedTasksAmount + 1 : 0;
    const bool show = taskOrder < _finishedTasksAmount;
    const bool changed = show != _targetImage->enabled();
    _targetImage->SetEnabled(show);
    // For a reader of the trace: the row's ticks in the order they show.
    if (changed && show) Log::Debug("Task " + std::to_string(taskOrder) + " ticked");
    // A count of 0 means no task follows. Requiring a change keeps a tick that is already on from
    // asking again at later announcements.
    if (!changed || count <= 0 || !show) return;
    Log::Info("CleaningStageChanged");
    if (showTaskAds) StartRoutine(ShowAdAfterDelay());
}

Routine TaskIconFinished::ShowAdAfterDelay() {
    co_await WaitSeconds(adDelay);
    UIAds::showInterstitial(adPlacement);
}
