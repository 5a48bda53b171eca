#pragma once

#include <vector>

#include "economy/StudioUpgrade.h"
#include "platform/content/Asset.h"
#include "platform/content/Record.h"

// The studio's upgrades in the order they are bought: upgrade n is the next one while the level is n.
struct StudioUpgradesConfig : Asset {
    std::vector<StudioUpgrade> Upgrades;

    MOLAR_FIELDS(StudioUpgradesConfig, Upgrades)
};
