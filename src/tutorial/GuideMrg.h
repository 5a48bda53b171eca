#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// Runs the tutorial's guiding hand and pauses the game while it shows the way.
class GuideMrg : public Component {
public:
    static inline Event<bool, bool> OnStartGuiding{"GuideMrg.OnStartGuiding"};
    static inline Event<> WaitAniStop{"GuideMrg.WaitAniStop"};
};
