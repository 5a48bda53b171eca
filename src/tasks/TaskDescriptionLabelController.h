#pragma once

#include <string>
#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/core/Routine.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Text;

// The caption above the task row naming the task in progress, a second after it begins. The captions are
// keys of the text table, shown in its wording (as they stand when the table lacks them). Needs a Text on
// its object.
class TaskDescriptionLabelController : public Component {
public:
    std::string _plaqueText = "Clean Plaque";
    std::string _cariesText = "Fill Cavities";
    std::string _decayText = "Pull Decayed Teeth";
    std::string _goldenFrillsText = "Make them shiny!";
    std::string _bracesText = "Attach Braces";
    std::string _engraveText = "Pimp them up!";
    std::string _sharpenText = "Shave them!";

    void Awake() override;
    void OnDestroy() override;

    // The caption of a kind, untranslated; empty for the kinds that have none.
    std::string CaptionFor(ToothIssueDefinition issue) const;

private:
    Routine ShowCaptionAfterDelay(ToothIssueDefinition issue);

    Ref<Text> _label;
    std::vector<Subscription> _subscriptions;
};
