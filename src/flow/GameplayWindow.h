#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Window;

// The in-stage screen: opens when a stage starts, closes when it finishes.
class GameplayWindow : public Component {
public:
    void Awake() override;

private:
    Ref<Window> _targetWindow;
    std::vector<Subscription> _subscriptions;
};
