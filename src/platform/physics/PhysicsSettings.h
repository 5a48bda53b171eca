#pragma once

#include <string>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/Record.h"

// Two layers, by name, that do not touch each other.
struct LayerPair {
    std::string a;
    std::string b;
    MOLAR_FIELDS(LayerPair, a, b)
};

// The physics layers and their collision matrix, kept in content: the index in `layers` is the layer
// number (0 is "Default"); every pair of layers collides except those in `ignoredPairs`.
struct PhysicsSettings : Asset {
    std::vector<std::string> layers;
    std::vector<LayerPair> ignoredPairs;
    MOLAR_FIELDS(PhysicsSettings, layers, ignoredPairs)
};
