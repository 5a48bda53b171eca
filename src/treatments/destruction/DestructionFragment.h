#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// One missing piece of a broken tooth, restored by the tool.
class DestructionFragment : public Component {
public:
    static inline Event<> Removed{"DestructionFragment.Removed"};
};
