#pragma once

#include "platform/events/Event.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

// The point where the tool's activation timer is drawn, following the tool on screen.
class ToolActivationTimerPivot : public Component {
public:
    static inline Event<Vector3> PositionChanged{"ToolActivationTimerPivot.PositionChanged"};
};
