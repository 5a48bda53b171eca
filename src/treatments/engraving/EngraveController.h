#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"

// Scores how closely the player's engravings follow their patterns: the teeth accepted during the engraving
// stage are averaged into the stage's accuracy once that stage is over.
class EngraveController : public Component {
public:
    static inline Event<float> TotalAccuracyChanged{"EngraveController.TotalAccuracyChanged"};

    void Awake() override;

    const std::vector<float>& allTeethValues() const { return _allTeethValues; }

private:
    void OnCleaningStageChanged(ToothIssueDefinition current, ToothIssueDefinition previous);

    std::vector<float> _allTeethValues;
    std::vector<Subscription> _subscriptions;
};
