#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// The button that opens the skins shop.
class OpenShopButton : public Component {
public:
    static inline Event<> RequestShopWindow{"OpenShopButton.RequestShopWindow"};
};
