#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// A gem set in a tooth, shown once it is attached.
class GemView : public Component {
public:
    static inline Event<> Attached{"GemView.Attached"};
};
