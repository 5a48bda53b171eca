#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// A bracket glued to a tooth, wired to the brackets of its neighbours.
class Braces : public Component {
public:
    static inline Event<> Attached{"Braces.Attached"};
    static inline Event<Braces*, int> RegisterAsNeighbour{"Braces.RegisterAsNeighbour"};
};
