#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"

// The button that accepts the engraving drawn so far.
class EngravingButtonAccept : public Component {
public:
    static inline Event<> EngravingAcceptRequested{"EngravingButtonAccept.EngravingAcceptRequested"};
    static inline Event<Button*> EngravingAcceptShown{"EngravingButtonAccept.EngravingAcceptShown"};
};
