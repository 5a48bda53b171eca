#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Text;

// The studio's progress toward its next upgrade as a whole percentage, rounded down.
class StudioUpgradeProgressLabelController : public Component {
public:
    void Awake() override;

private:
    Ref<Text> _label;
    std::vector<Subscription> _subscriptions;
};
