#pragma once

#include "platform/content/Asset.h"
#include "platform/content/MathCodecs.h"
#include "platform/content/Record.h"
#include "platform/math/Color.h"

// How the coating fragments of a grill fly onto the tooth, how much of it finishes the grill, how long the
// finished coating stays before the tooth itself wears the skin, and how the tooth blinks meanwhile.
struct GoldenGrillsConfig : Asset {
    // Local units behind its place (towards its local back) where a fragment starts its flight.
    float flyInDistance = 1;
    float flySpeed = 8;
    float growSpeed = 3;
    float rotateSpeed = 3;
    // Seconds from the finished coating to the skinned tooth.
    float replaceToothTimer = 0.5f;
    float requiredProcentagePainted = 0.9f;
    Color blinkWhiteColor{1, 1, 1, 1};
    Color blinkBlueColor{0, 0, 1, 1};
    // Radians per second.
    float blinkFrequency = 3;

    MOLAR_FIELDS(GoldenGrillsConfig, flyInDistance, flySpeed, growSpeed, rotateSpeed, replaceToothTimer,
                 requiredProcentagePainted, blinkWhiteColor, blinkBlueColor, blinkFrequency)
};
