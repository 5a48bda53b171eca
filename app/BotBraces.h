#pragma once

#include <vector>

#include "platform/math/Vector3.h"

class GameObject;

// Where the bot sees brackets still to attach: the placeholder of each, while it blinks on its tooth.
class BotBraces {
public:
    static void AddSpots(const GameObject& view, std::vector<Vector3>& spots);
};
