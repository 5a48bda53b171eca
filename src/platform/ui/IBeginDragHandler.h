#pragma once

#include "platform/ui/IEventSystemHandler.h"
#include "platform/ui/PointerEventData.h"

// Told when a press on its object has moved past the drag threshold.
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
