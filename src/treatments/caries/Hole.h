#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// A carious hole in a tooth that the filling tool drills and fills up.
class Hole : public Component {
public:
    static inline Event<> FillingUp{"Hole.FillingUp"};
    static inline Event<float> ProgressChanged{"Hole.ProgressChanged"};
    static inline Event<> Removed{"Hole.Removed"};
};
