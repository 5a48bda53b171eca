#pragma once

#include "platform/content/Asset.h"
#include "platform/content/MathCodecs.h"
#include "platform/content/Record.h"
#include "platform/math/Color.h"
#include "platform/render/ResourceCodecs.h"

class Material;

// How a misshapen tooth's fragments resist the file and fly off, how many carvable ones may be left, and
// how the carvable ones blink.
struct SharpeningConfig : Asset {
    float fragmentJumpAwayForwardForce = 1;
    float fragmentJumpAwaySidesForce = 0.5f;
    float fragmentJumpAwayRotationForce = 5;
    float toBeRemovedFragmentHealth = 0.1f;
    float toStayFragmentHealth = 0.5f;
    int acceptedLeftoverFragmentsAmount = 5;
    float stayingFragmentsColliderSize = 0.5f;
    Material* fragmentBlinkingMaterial = nullptr;
    Color materialBlinkColor1;
    Color materialBlinkColor2;
    float blinkingFrequency = 3;

    MOLAR_FIELDS(SharpeningConfig, fragmentJumpAwayForwardForce, fragmentJumpAwaySidesForce,
                 fragmentJumpAwayRotationForce, toBeRemovedFragmentHealth, toStayFragmentHealth,
                 acceptedLeftoverFragmentsAmount, stayingFragmentsColliderSize, fragmentBlinkingMaterial,
                 materialBlinkColor1, materialBlinkColor2, blinkingFrequency)
};
