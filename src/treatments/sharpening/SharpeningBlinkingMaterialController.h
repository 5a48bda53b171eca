#pragma once

#include "platform/events/Event.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

// Makes the parts to be filed blink so the player sees where to work.
class SharpeningBlinkingMaterialController : public Component {
public:
    static inline Event<Material*> BlinkingStarted{"SharpeningBlinkingMaterialController.BlinkingStarted"};
};
