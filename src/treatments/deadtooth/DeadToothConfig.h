#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"

// How a dead tooth wiggles, how far and how fast the finger's swipes pull it out, and how fast the new
// tooth swings in.
struct DeadToothConfig : Asset {
    // Progress per screen width of finger travel.
    float pullingSpeed = 0.33f;
    // How far the tooth comes out of the gum at full pull, in the tooth's local units.
    float pullingHeight = 0.75f;
    // Degrees of the shake while pulling, and radians of its phase per unit of pull.
    float pullingShakeAmplitude = 4;
    float pullingShakeFrequency = 60;
    // Degrees and radians a second of the wiggle before the tooth is gripped.
    float idleShakeAmplitude = 1;
    float idleShakeFrequency = 6;
    // 1: the swap to the new tooth takes a second.
    float replaceAnimationSpeed = 1;

    MOLAR_FIELDS(DeadToothConfig, pullingSpeed, pullingHeight, pullingShakeAmplitude, pullingShakeFrequency,
                 idleShakeAmplitude, idleShakeFrequency, replaceAnimationSpeed)
};
