#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// Plays the background music when the player has it on.
class MusicController : public Component {
public:
    static inline Event<bool> MusicEnabled{"MusicController.MusicEnabled"};
};
