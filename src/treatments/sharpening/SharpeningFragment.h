#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// One piece of a misshapen tooth that the file grinds away, sometimes peeling off.
class SharpeningFragment : public Component {
public:
    static inline Event<bool> Removed{"SharpeningFragment.Removed"};
};
