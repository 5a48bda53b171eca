#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;

// The title screen's button that asks for the stage to begin. It goes dead when the stage starts and comes
// back a moment after the next stage is asked for, so that a tap meant for the finish window cannot start
// the next stage at once.
class StartGameButton : public Component {
public:
    static inline Event<> RequestGameStart{"StartGameButton.RequestGameStart"};

    // Counting down to enable the button again.
    bool counting = false;

    void Awake() override;
    void Update() override;

private:
    Ref<Button> _button;
    // Short for the first stage of a run, a full second after that.
    float _interactiveTimer = 0.1f;
    std::vector<Subscription> _subscriptions;
};
