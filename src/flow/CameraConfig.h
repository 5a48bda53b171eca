#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"

// How far and how fast the camera turns to follow the tool, and its field of view at rest and at work.
// The edge fields are read by the tool's movement: dragging within that share of the screen width from
// either edge pushes the tool further, at that speed factor.
struct CameraConfig : Asset {
    float maxYaw = 45;  // degrees to either side
    float defaultFOV = 60;
    float focusedFOV = 52;
    float FOVChangeSpeed = 2;
    float edgeMoveDistance = 0.3f;
    float edgeSpeedMultiplier = 0.3f;
    float lerpSpeed = 2;

    MOLAR_FIELDS(CameraConfig, maxYaw, defaultFOV, focusedFOV, FOVChangeSpeed, edgeMoveDistance,
                 edgeSpeedMultiplier, lerpSpeed)
};
