#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"

// How the blobs of water bob while they wait, and how fast a sucked one sinks and shrinks away. Distances
// are in the local units of the water view the blobs sit in, sizes are blob scales.
struct WaterConfig : Asset {
    float suckMoveSpeed = 3;
    float suckScaleSpeed = 5;
    float suckMoveAmount = 0.5f;
    float minSize = 0.15f;
    float maxSize = 0.3f;
    float moveFrequency = 2;
    float moveAmplitude = 0.1f;
    // At the top of its bob a blob swells to this factor of its size.
    float scaleAmount = 1.1f;

    MOLAR_FIELDS(WaterConfig, suckMoveSpeed, suckScaleSpeed, suckMoveAmount, minSize, maxSize, moveFrequency,
                 moveAmplitude, scaleAmount)
};
