#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "teeth/ToothIssueDefinition.h"

// One tooth of the client's set, with its issues and their views.
class Tooth : public Component {
public:
    static inline Event<Tooth*, ToothIssueDefinition> IssueFixed{"Tooth.IssueFixed"};
    static inline Event<Tooth*, ToothIssueDefinition> ReadyToClean{"Tooth.ReadyToClean"};
    static inline Event<Tooth*> ToothFixed{"Tooth.ToothFixed"};
};
