/*
 * Collects the accuracy each Engraving reports and, when the cleaning stage moves on from
 * engravings, raises their mean once and empties the list for the next such stage.
 */
#include "treatments/engraving/EngraveController.h"

#include "teeth/TeethController.h"
#include "treatments/engraving/Engraving.h"

void EngraveController::Awake() {
    _subscriptions.push_back(
        Engraving::Fixed.Subscribe([this](float accuracy) { _allTeethValues.push_back(accuracy); }));
    _subscriptions.push_back(TeethController::CleaningStageChanged.Subscribe(
        [this](ToothIssueDefinition current, ToothIssueDefinition previous, int) {
            OnCleaningStageChanged(current, previous);
        }));
}

void EngraveController::OnCleaningStageChanged(ToothIssueDefinition, ToothIssueDefinition previous) {
    // An empty list raises nothing, which also keeps the division below from being by zero. Scores
    // of 1, 0.5 and 0 give 0.5.
    if (previous != ToothIssueDefinition::Engravings || _allTeethValues.empty()) return;
    float sum = 0;
    for (float value : _allTeethValues) sum += value;
    const float average = sum / static_cast<float>(_allTeethValues.size());
    _allTeethValues.clear();
    TotalAccuracyChanged.Raise(average);
}
