#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// The title screen's button that asks for the first stage to begin.
class StartGameButton : public Component {
public:
    static inline Event<> RequestGameStart{"StartGameButton.RequestGameStart"};
};
