#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/Component.h"

// Turns the device's hardware keys (back, escape) into game requests: once a frame, the back key going
// down is announced as Escape, whichever of the keys that stand for it was pressed.
class PhysicalButtonController : public Component {
public:
    static inline Event<KeyCode> ButtonPressed{"PhysicalButtonController.ButtonPressed"};

    // Authored; the keys read are fixed.
    std::vector<KeyCode> handledKeys{KeyCode::Escape};

    void Update() override;
};
