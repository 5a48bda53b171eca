#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// A pressable interface button; each button has its own click event, raised only while it can be pressed.
class Button : public Component {
public:
    bool interactable = true;
    Event<> onClick{"Button.onClick"};

    void Click() {
        if (!interactable || !isActiveAndEnabled()) return;
        onClick.Raise();
    }
};
