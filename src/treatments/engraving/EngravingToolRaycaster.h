#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

// Finds where the engraving tool points on the tooth and sets gems there.
class EngravingToolRaycaster : public Component {
public:
    static inline Event<Transform*> GemPlaced{"EngravingToolRaycaster.GemPlaced"};
};
