#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"

class CanvasGroup;

// A screen-wide cover that swallows touches from the end of a stage until its finish window shows.
class TouchBlock : public Component {
public:
    void Awake() override;

private:
    void SetBlocking(bool blocking);

    CanvasGroup* _cg = nullptr;
    std::vector<Subscription> _subscriptions;
};
