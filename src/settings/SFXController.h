#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// Plays the game's sound effects when the player has them on.
class SFXController : public Component {
public:
    static inline Event<bool> SoundEffectsEnabled{"SFXController.SoundEffectsEnabled"};
};
