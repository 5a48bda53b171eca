#pragma once

#include "platform/content/Record.h"
#include "platform/render/ResourceCodecs.h"

class Sprite;

// One upgrade of the dentist's studio: the successful stages it takes, the decoration it brings into the
// studio and the one it takes away, and its picture in the upgrade window.
struct StudioUpgrade {
    int costInStages = 0;
    int unlockSpriteId = 0;
    int lockSpriteId = 0;
    Sprite* upgradeSprite = nullptr;

    MOLAR_FIELDS(StudioUpgrade, costInStages, unlockSpriteId, lockSpriteId, upgradeSprite)
};
