#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// One pattern engraved on a tooth, fixed once the player accepts it.
class Engraving : public Component {
public:
    static inline Event<float> Fixed{"Engraving.Fixed"};
};
