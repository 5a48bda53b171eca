#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// Moves the tool with the player's finger within the mouth's bounds.
class ToolMover : public Component {
public:
    static inline Event<float, float> ToolNormalizedPositionChanged{
        "ToolMover.ToolNormalizedPositionChanged"};
};
