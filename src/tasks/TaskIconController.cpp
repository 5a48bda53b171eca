/*
 * Puts the sprite of a tooth issue on an Image, in one of two ways chosen by levelTaskOrder. From
 * 0 up, the icon stands for that place in the level's issue list and changes when the list is
 * announced. Below 0, it follows the task in progress, with a delay between tasks. Both ways take
 * the sprite from GetImageForIssue.
 */
#include "tasks/TaskIconController.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "teeth/TeethController.h"

void TaskIconController::Awake() {
    _image = GetComponent<Image>();
    if (_image == nullptr) {
        Log::Error("TaskIconController " + name() + ": no Image on its object");
        return;
    }
    // Decided once, on waking: a levelTaskOrder set later does not change which event the icon
    // listens to.
    if (levelTaskOrder >= 0) {
        _subscription = TeethController::DefinedLevelIssues.Subscribe(
            [this](const std::vector<ToothIssueDefinition>& issues) { OnLevelIssuesDefined(issues); });
    } else {
        _subscription = TeethController::CleaningStageChanged.Subscribe(
            [this](ToothIssueDefinition current, ToothIssueDefinition previous, int) {
                OnCleaningStageChanged(current, previous);
            });
    }
}

void TaskIconController::OnDestroy() { _subscription = {}; }

Sprite* TaskIconController::GetImageForIssue(ToothIssueDefinition issue) const {
    switch (issue) {
        case ToothIssueDefinition::Plaque: return plaqueSprite;
        case ToothIssueDefinition::Caries: return cariesSprite;
        case ToothIssueDefinition::Decay: return decaySprite;
        case ToothIssueDefinition::GoldenGrill: return goldenFrillsSprite;
        case ToothIssueDefinition::Braces: return bracletsSprite;
        case ToothIssueDefinition::Engravings: return engravingSprite;
        case ToothIssueDefinition::ShapeChange: return sharpeningSprite;
        case ToothIssueDefinition::Destruction: return destructionSprite;
        case ToothIssueDefinition::SuckWater: return waterSuctionSprite;
        // None has no picture, so when the last task ends, the running icon is given a null sprite
        // after its delay.
        case ToothIssueDefinition::None: return nullptr;
    }
    return nullptr;
}

void TaskIconController::OnLevelIssuesDefined(const std::vector<ToothIssueDefinition>& issues) {
    // A place past the end hides the icon: with two issues, orders 0 and 1 show and order 2 does
    // not.
    if (levelTaskOrder >= static_cast<int>(issues.size())) {
        _image->SetEnabled(false);
        return;
    }
    // An earlier, shorter list may have switched the image off.
    _image->SetEnabled(true);
    _image->SetSprite(GetImageForIssue(issues[static_cast<size_t>(levelTaskOrder)]));
}

void TaskIconController::OnCleaningStageChanged(ToothIssueDefinition current, ToothIssueDefinition previous) {
    // The first task has no finished one before it, so its icon is set without a wait.
    if (previous == ToothIssueDefinition::None) {
        _image->SetSprite(GetImageForIssue(current));
        return;
    }
    // The icon changes once the finished task's tick has had its moment.
    StartRoutine(SetIconAfterDelay(current));
}

Routine TaskIconController::SetIconAfterDelay(ToothIssueDefinition issue) {
    co_await WaitSeconds(0.5f);
    _image->SetSprite(GetImageForIssue(issue));
}
