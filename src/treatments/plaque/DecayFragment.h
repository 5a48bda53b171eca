#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// One piece of a tooth's plaque that a tool scrapes off.
class DecayFragment : public Component {
public:
    static inline Event<> Removed{"DecayFragment.Removed"};
};
