#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"

// The authored ad parameters of a stage.
struct AdsConfig : Asset {
    // Kept for the publisher's pacing; no placement of the game waits on it.
    float interstitialsDelayInSeconds = 3;

    MOLAR_FIELDS(AdsConfig, interstitialsDelayInSeconds)
};
