#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "teeth/ToothIssueDefinition.h"

// The stage's stress meter: rises while a tool works and fails the stage at its limit.
class StressController : public Component {
public:
    static inline Event<ToothIssueDefinition> FailedOnIssue{"StressController.FailedOnIssue"};
    static inline Event<float> LevelChanged{"StressController.LevelChanged"};
    static inline Event<> LimitReached{"StressController.LimitReached"};
};
