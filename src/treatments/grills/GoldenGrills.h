#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// A gold grill fitted over a tooth, plated bit by bit.
class GoldenGrills : public Component {
public:
    static inline Event<> ProgressChanged{"GoldenGrills.ProgressChanged"};
    static inline Event<> Removed{"GoldenGrills.Removed"};
};
