/*
 * Keeps a Text in step with the cleaning stages. A change blanks the label and starts a routine
 * that, a second later, looks up the caption of the new issue and shows it translated. The start
 * of a stage and the fixing of the last tooth blank it without a wait.
 */
#include "tasks/TaskDescriptionLabelController.h"

#include "flow/FontMrg.h"
#include "flow/StagesController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "teeth/TeethController.h"

void TaskDescriptionLabelController::Awake() {
    _label = GetComponent<Text>();
    // Without a Text nothing is subscribed, so the handlers and the routine can use _label without
    // testing it.
    if (_label == nullptr) {
        Log::Error("TaskDescriptionLabelController " + name() + ": no Text on its object");
        return;
    }
    _subscriptions.push_back(
        StagesController::StageStarted.Subscribe([this](int, StageConfig*) { _label->SetText(""); }));
    _subscriptions.push_back(TeethController::AllTeethFixed.Subscribe([this] { _label->SetText(""); }));
    _subscriptions.push_back(TeethController::CleaningStageChanged.Subscribe(
        [this](ToothIssueDefinition current, ToothIssueDefinition, int) {
            StartRoutine(ShowCaptionAfterDelay(current));
        }));
}

// The handlers capture this, so the subscriptions are given up together with the component.
void TaskDescriptionLabelController::OnDestroy() { _subscriptions.clear(); }

std::string TaskDescriptionLabelController::CaptionFor(ToothIssueDefinition issue) const {
    switch (issue) {
        case ToothIssueDefinition::Plaque: return _plaqueText;
        case ToothIssueDefinition::Caries: return _cariesText;
        case ToothIssueDefinition::Decay: return _decayText;
        case ToothIssueDefinition::GoldenGrill: return _goldenFrillsText;
        case ToothIssueDefinition::Braces: return _bracesText;
        case ToothIssueDefinition::Engravings: return _engraveText;
        case ToothIssueDefinition::ShapeChange: return _sharpenText;
        case ToothIssueDefinition::None:
        case ToothIssueDefinition::Destruction:
        case ToothIssueDefinition::SuckWater: return "";
    }
    return "";
}

Routine TaskDescriptionLabelController::ShowCaptionAfterDelay(ToothIssueDefinition issue) {
    _label->SetText("");
    co_await WaitSeconds(1);
    const std::string caption = CaptionFor(issue);
    // A change to None, or to a kind without a caption, ends here and leaves the label as it was
    // blanked above.
    if (caption.empty()) co_return;
    const std::string translated = FontMrg::GetObjectInfoByID(caption);
    _label->SetText(translated.empty() ? caption : translated);
}
