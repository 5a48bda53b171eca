#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// A tooth whose shape is wrong and is filed back into line.
class Sharpening : public Component {
public:
    static inline Event<> Removed{"Sharpening.Removed"};
};
