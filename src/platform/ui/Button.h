#pragma once

#include "platform/events/Event.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"

// A pressable interface button; each button has its own click event, raised only while it can be pressed.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick{"Button.onClick"};

    // Clicks it from code, as a tap would: nothing happens while it cannot be pressed.
    void Click();

    void OnPointerClick(PointerEventData& eventData) override;
};
