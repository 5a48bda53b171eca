#pragma once

#include "platform/events/Event.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

// A tooth's plaque layer, scraped away fragment by fragment.
class Decay : public Component {
public:
    static inline Event<Material*> PlaqueMaterialSelected{"Decay.PlaqueMaterialSelected"};
    static inline Event<> Removed{"Decay.Removed"};
};
