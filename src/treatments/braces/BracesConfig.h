#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"

// How the braces inserter swings back to load the next bracket, how the placeholders blink and how fast
// the braced teeth straighten once the stage is done.
struct BracesConfig : Asset {
    // 1: the swing takes a second.
    float toolSwapAnimationSpeed = 2;
    // Reach of the swing, in the swinging part's local units.
    float toolSwapAnimationDistance = 5;
    // Radians a second of the placeholder's fade in and out.
    float blinkingFrequency = 3;
    // Share of the way back to the undistorted pose a braced tooth covers per second.
    float lerpBackSpeed = 0.25f;

    MOLAR_FIELDS(BracesConfig, toolSwapAnimationSpeed, toolSwapAnimationDistance, blinkingFrequency,
                 lerpBackSpeed)
};
