#pragma once

#include "platform/events/Event.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

// Makes the broken parts of a tooth blink so the player sees where to work.
class DestructionBlinkMaterialController : public Component {
public:
    static inline Event<Material*> BlinkingStarted{"DestructionBlinkMaterialController.BlinkingStarted"};
};
