#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"

// What each repaired issue pays, how the floating gold labels move, and how much each studio level adds
// to the profit of a stage.
struct GoldConfig : Asset {
    int plaqueRemovedIncome = 1;
    int cariesRemovedIncome = 1;
    int decayRemovedIncome = 1;
    int decayReplacedIncome = 1;
    int bracesPlacedIncome = 1;
    int goldPaintedIncome = 1;
    // Paid whole only at a perfect average accuracy of the engraving stage.
    int toothEngravedIncome = 1;
    int toothSharpenedIncome = 1;
    // A broken part ground away is a repaired issue too, and pays like every other.
    int toothDestroyedIncome = 1;
    // The water of a tooth sucked away is a repaired issue as well.
    int waterSuckedIncome = 1;
    float floatingLabelMoveSpeed = 5;
    float floatingLabelInitialDistance = 300;
    float floatingLabelInitialTime = 1;
    float upgradePerLevelGoldMultiplier = 0.1f;

    MOLAR_FIELDS(GoldConfig, plaqueRemovedIncome, cariesRemovedIncome, decayRemovedIncome,
                 decayReplacedIncome, bracesPlacedIncome, goldPaintedIncome, toothEngravedIncome,
                 toothSharpenedIncome, toothDestroyedIncome, waterSuckedIncome, floatingLabelMoveSpeed,
                 floatingLabelInitialDistance, floatingLabelInitialTime, upgradePerLevelGoldMultiplier)
};
