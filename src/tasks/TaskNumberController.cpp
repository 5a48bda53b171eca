/*
 * Keeps a label such as "x3" in step with the teeth left in one task. The list of level issues
 * tells the slot which kind it stands for, a stage change shows or hides it and sets the count,
 * and each matching fix takes one off. The list has to arrive before the first stage change, or
 * the slot would compare against an old kind.
 */
#include "tasks/TaskNumberController.h"

#include <string>

#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "teeth/TeethController.h"
#include "teeth/Tooth.h"

void TaskNumberController::Awake() {
    _objectCached = &gameObject();
    _numberLabel = GetComponentInChildren<Text>(true);
    if (_numberLabel == nullptr) Log::Error("TaskNumberController " + name() + ": no Text among its children");
    if (_numberLabel != nullptr) _textTransform = &_numberLabel->transform();
    // Hidden until its task is in progress; it keeps listening meanwhile.
    _objectCached->SetActive(false);
    _subscriptions.push_back(TeethController::DefinedLevelIssues.Subscribe(
        [this](const std::vector<ToothIssueDefinition>& issues) {
            // Order -1 has no kind of its own, so _assosiatedIssue stays None and the handlers
            // test the order instead.
            if (taskOrder == -1) return;
            _assosiatedIssue = taskOrder >= 0 && taskOrder < static_cast<int>(issues.size())
                                   ? issues[static_cast<size_t>(taskOrder)]
                                   : ToothIssueDefinition::None;
        }));
    _subscriptions.push_back(TeethController::CleaningStageChanged.Subscribe(
        [this](ToothIssueDefinition current, ToothIssueDefinition, int count) {
            OnCleaningStageChanged(current, count);
        }));
    _subscriptions.push_back(
        Tooth::IssueFixed.Subscribe([this](Tooth*, ToothIssueDefinition issue) { OnIssueFixed(issue); }));
}

void TaskNumberController::OnDestroy() { _subscriptions.clear(); }

void TaskNumberController::Update() {
    if (_textTransform == nullptr) return;
    // Eases the scale back to one after a bounce: with a frame of 0.1 s the factor is 0.2, so 1.5
    // becomes 1.4.
    _textTransform->SetLocalScale(
        Vector3::Lerp(_textTransform->localScale(), Vector3::one, Time::deltaTime() * _lerpSpeed));
}

void TaskNumberController::OnCleaningStageChanged(ToothIssueDefinition current, int count) {
    // An engraving is judged as a whole, not counted tooth by tooth.
    if (current == ToothIssueDefinition::Engravings || current == ToothIssueDefinition::None) {
        _objectCached->SetActive(false);
        return;
    }
    // Slots of other kinds store the count too but stay hidden; their own stage overwrites it
    // before they show.
    _objectCached->SetActive(current == _assosiatedIssue || taskOrder == -1);
    _amount = count;
    UpdateText();
}

void TaskNumberController::OnIssueFixed(ToothIssueDefinition issue) {
    if (issue != _assosiatedIssue && taskOrder != -1) return;
    --_amount;
    // At 0 the last count stays until the next task replaces it.
    if (_amount > 0) UpdateText();
    if (_amount == 0) Log::Debug("Task " + std::to_string(taskOrder) + " counted down");
}

void TaskNumberController::UpdateText() {
    if (_numberLabel == nullptr) return;
    _numberLabel->SetText("x" + std::to_string(_amount));
    // Sets the scale outright rather than multiplying it, so quick fixes restart the bounce
    // instead of piling up.
    _textTransform->SetLocalScale(Vector3::one * _sizeBounce);
}
