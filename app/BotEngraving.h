#pragma once

#include <vector>

#include "platform/math/Vector3.h"

// What the bot sees of an engraving: the spots of the shown patterns that a gem could still improve. A spot
// is done once it is perfect, or once a gem covers it, since the tool's ray then meets that gem and sets no
// other there. It only looks; nothing here changes the game.
class GemSpot;

class BotEngraving {
public:
    struct Spot {
        // Tells the spot apart from frame to frame as the jaw moves; only compared, never followed.
        const GemSpot* id = nullptr;
        Vector3 at;
    };
    // The open spots, in world space.
    std::vector<Spot> OpenSpots() const;
    // Some tooth shows its pattern.
    bool AnyPattern() const;
};
