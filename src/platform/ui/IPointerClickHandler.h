#pragma once

#include "platform/ui/IEventSystemHandler.h"
#include "platform/ui/PointerEventData.h"

// Receives a press and release that both landed on its object.
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
