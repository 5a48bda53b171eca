#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// The options window, which holds the tool still while it is open.
class OptionsWindow : public Component {
public:
    static inline Event<bool> RequestToolMovementLock{"OptionsWindow.RequestToolMovementLock"};
};
