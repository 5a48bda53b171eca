#pragma once

#include <vector>

#include "platform/math/Vector3.h"

class GameObject;

// What the bot sees of a tooth's water: the blobs still to suck, where they bob now. It only looks.
class BotWater {
public:
    static void AddSpots(const GameObject& view, std::vector<Vector3>& spots);
};
