#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "teeth/Tooth.h"
#include "teeth/ToothIssueDefinition.h"

// Builds the client's teeth for a stage and walks them through its cleaning stages, one issue kind at a time.
class TeethController : public Component {
public:
    static inline Event<> AllTeethFixed{"TeethController.AllTeethFixed"};
    static inline Event<ToothIssueDefinition, ToothIssueDefinition, int> CleaningStageChanged{
        "TeethController.CleaningStageChanged"};
    static inline Event<const std::vector<ToothIssueDefinition>&> DefinedLevelIssues{
        "TeethController.DefinedLevelIssues"};
    static inline Event<const std::vector<Tooth*>&> OnToothGenerate{"TeethController.OnToothGenerate"};
};
