#pragma once

#include <string>

#include "platform/content/Record.h"

// One upgrade of the dentist's studio: what it costs and how much it raises the profit of every stage.
struct StudioUpgrade {
    std::string name;
    int cost = 0;
    int profitMultiplierPercent = 0;

    MOLAR_FIELDS(StudioUpgrade, name, cost, profitMultiplierPercent)
};
