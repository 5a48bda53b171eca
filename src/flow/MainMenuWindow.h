#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Window;

// The title screen shown while a stage waits for the player's start: opens at each stage request, closes at
// the start.
class MainMenuWindow : public Component {
public:
    void Awake() override;

private:
    Ref<Window> _targetWindow;
    std::vector<Subscription> _subscriptions;
};
