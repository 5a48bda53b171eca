#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// The finished-stage window's button that asks for the next stage.
class ContinueButton : public Component {
public:
    static inline Event<> RequestNextStage{"ContinueButton.RequestNextStage"};
};
