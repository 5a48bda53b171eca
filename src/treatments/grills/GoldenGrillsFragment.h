#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// One bit of a tooth's gold grill, plated by the tool.
class GoldenGrillsFragment : public Component {
public:
    static inline Event<> Removed{"GoldenGrillsFragment.Removed"};
};
