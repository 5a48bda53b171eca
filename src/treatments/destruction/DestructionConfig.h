#pragma once

#include "platform/content/Asset.h"
#include "platform/content/MathCodecs.h"
#include "platform/content/Record.h"
#include "platform/math/Color.h"
#include "platform/render/ResourceCodecs.h"

class Material;

// How the fragments of a broken part resist the destroyer and fly off, how many may be left, and how the
// part blinks. The rotation, staying health and collider size keep the record in the carving one's
// layout; nothing reads them.
struct DestructionConfig : Asset {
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

    MOLAR_FIELDS(DestructionConfig, fragmentJumpAwayForwardForce, fragmentJumpAwaySidesForce,
                 fragmentJumpAwayRotationForce, toBeRemovedFragmentHealth, toStayFragmentHealth,
                 acceptedLeftoverFragmentsAmount, stayingFragmentsColliderSize, fragmentBlinkingMaterial,
                 materialBlinkColor1, materialBlinkColor2, blinkingFrequency)
};
