#pragma once

#include "platform/ui/IEventSystemHandler.h"
#include "platform/ui/PointerEventData.h"

// Told when a drag that began on its object is released.
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
