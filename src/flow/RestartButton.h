#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;

// The on-screen button that gives up the current stage so that it can be played again.
class RestartButton : public Component {
public:
    static inline Event<> RestartRequested{"RestartButton.RestartRequested"};

    void Awake() override;

private:
    Ref<Button> _button;
    std::vector<Subscription> _subscriptions;
};
