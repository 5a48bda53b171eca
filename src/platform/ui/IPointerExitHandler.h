#pragma once

#include "platform/ui/IEventSystemHandler.h"
#include "platform/ui/PointerEventData.h"

// Told when the pointer leaves its object and children, or is released.
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
