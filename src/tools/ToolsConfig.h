#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"

// One tool's parameters: how it activates, how it moves under the finger, how its contact volume grows and
// how it turns to face the side of the mouth it is on.
struct ToolsConfig : Asset {
    float toolActivationTime = 1;  // seconds; 0 activates at once
    float movementSpeedInactiveHorizontal = 130;
    float movementSpeedInactiveVertical = 6;
    float movementSpeedActiveHorizontal = 90;
    float movementSpeedActiveVertical = 5.5f;
    float movementInertiaDragAmount = 10;
    float horizontalBounds = 40;  // degrees each side
    float verticalBounds = 1.5f;  // units each side
    float topTeethToolDistance = -2.7f;
    float botTeethToolDistance = -2.2f;
    float workingRadius = 0.075f;
    float workingRadiusGrowAmount = 2;
    float workingRadiusGrowSpeed = 0.33f;
    float horizontalRotationChange = 0;
    float swapSideCenterOffset = 0.1f;
    float swapRotationsSpeed = 3;
    float topSideRotation = 0;
    float botSideRotation = 0;
    float swapVerticalCenterOffset = 0.1f;
    bool showTargetingCircle = true;

    MOLAR_FIELDS(ToolsConfig, toolActivationTime, movementSpeedInactiveHorizontal,
                 movementSpeedInactiveVertical, movementSpeedActiveHorizontal, movementSpeedActiveVertical,
                 movementInertiaDragAmount, horizontalBounds, verticalBounds, topTeethToolDistance,
                 botTeethToolDistance, workingRadius, workingRadiusGrowAmount, workingRadiusGrowSpeed,
                 horizontalRotationChange, swapSideCenterOffset, swapRotationsSpeed, topSideRotation,
                 botSideRotation, swapVerticalCenterOffset, showTargetingCircle)
};
