#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// The window shown when a stage ends, whose buttons appear only after its reveal.
class StageFinishedWindow : public Component {
public:
    static inline Event<> BecameActive{"StageFinishedWindow.BecameActive"};
    static inline Event<> BtnsActive{"StageFinishedWindow.BtnsActive"};
};
