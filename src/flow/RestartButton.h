#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// The on-screen button that asks to replay the current stage.
class RestartButton : public Component {
public:
    static inline Event<> RestartRequested{"RestartButton.RestartRequested"};
};
