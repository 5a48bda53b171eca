#pragma once

#include <vector>

#include "platform/math/Vector3.h"

class GameObject;

// What the bot sees of a tooth to be grilled: the places of the coating still to spray, which show as the
// tooth's blinking front.
class BotGrills {
public:
    // The plates of the grill on `view` still off, each where it will sit on the tooth.
    static void AddSpots(const GameObject& view, std::vector<Vector3>& spots);
    // A plate of coating hides nothing behind it: it is what the spray works on.
    static bool IsCoating(const GameObject& object);
};
