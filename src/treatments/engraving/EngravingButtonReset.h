#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// The button that wipes the engraving and lets the player start over.
class EngravingButtonReset : public Component {
public:
    static inline Event<> EngravingResetRequested{"EngravingButtonReset.EngravingResetRequested"};
};
