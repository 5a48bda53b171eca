#pragma once

#include "platform/ui/IEventSystemHandler.h"
#include "platform/ui/PointerEventData.h"

// Receives the release of a press that its object took, wherever the pointer is.
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
