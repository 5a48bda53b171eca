#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// Scores how closely the player's engravings follow their patterns.
class EngraveController : public Component {
public:
    static inline Event<float> TotalAccuracyChanged{"EngraveController.TotalAccuracyChanged"};
};
