#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Text;

// The finish window's stage number, counted from 1: hidden while a stage is being set up, shown when it ends.
class StageFinishedWindowStageLabel : public Component {
public:
    void Awake() override;

private:
    Ref<Text> _label;
    std::vector<Subscription> _subscriptions;
};
