#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Tool;

// Offers the body it sits on as the cable's anchor when its tool becomes the current one, or hides the
// cable for a tool that goes without.
class RopeToolTargetController : public Component {
public:
    static inline Event<Rigidbody*> RegisterRopeToolTarget{"RopeToolTargetController.RegisterRopeToolTarget"};

    bool usingCable = true;

    void Awake() override;

    void OnCleaningStageChanged(ToothIssueDefinition current, ToothIssueDefinition previous,
                                int brokenTeethAmount);

private:
    Ref<Tool> _parentTool;
    Ref<Rigidbody> _rigidbodyCached;
    std::vector<Subscription> _subscriptions;
};
