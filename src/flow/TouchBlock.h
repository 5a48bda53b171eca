#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class CanvasGroup;

// A screen-wide cover that swallows touches from the end of a stage until its finish window shows.
class TouchBlock : public Component {
public:
    void Awake() override;

private:
    void SetBlocking(bool blocking);

    Ref<CanvasGroup> _cg;
    std::vector<Subscription> _subscriptions;
};
