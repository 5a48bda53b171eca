#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// A button that asks for a positive, negative or purchase sound when pressed.
class SFXButton : public Component {
public:
    static inline Event<> RequestNegativeSoundEffect{"SFXButton.RequestNegativeSoundEffect"};
    static inline Event<> RequestPositiveSoundEffect{"SFXButton.RequestPositiveSoundEffect"};
    static inline Event<> RequestPurchaseSoundEffect{"SFXButton.RequestPurchaseSoundEffect"};
};
