#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCodec.h"
#include "platform/content/Asset.h"
#include "platform/content/Record.h"

// The game's sound effects. A list holds variants of one sound, of which one is picked at random each time,
// so that a sound heard many times a second does not drone.
struct SFXConfig : Asset {
    using Clip = std::shared_ptr<AudioClip>;

    std::vector<Clip> plaquePeeled;
    std::vector<Clip> braceletAttached;
    std::vector<Clip> gemAttached;
    std::vector<Clip> decayPulling;
    Clip foamLoop;
    Clip drillLoop;
    Clip paintLoop;
    // Kept for the tools' own working sounds; nothing plays them yet.
    Clip drillWorking;
    Clip fillerWorking;
    Clip extractorWorking;
    Clip goldenerWorking;
    Clip bracesInserterWorking;
    Clip engraverWorking;
    Clip sharpenerWarking;
    Clip toothFixed;
    Clip tapPositive;
    Clip tapNegative;
    Clip patientChanging;
    Clip stageSuccess;
    Clip shopPurchase;
    Clip rouletteJump;
    Clip skinUnlocked;

    MOLAR_FIELDS(SFXConfig, plaquePeeled, braceletAttached, gemAttached, decayPulling, foamLoop, drillLoop,
                 paintLoop, drillWorking, fillerWorking, extractorWorking, goldenerWorking,
                 bracesInserterWorking, engraverWorking, sharpenerWarking, toothFixed, tapPositive,
                 tapNegative, patientChanging, stageSuccess, shopPurchase, rouletteJump, skinUnlocked)
};
