/*
 * Tuning values that Decay and DecayFragment read while a crust is shattered, scraped and
 * finished.
 */
#pragma once

#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/render/ResourceCodecs.h"

class Material;

// The plaque crust's colours and how its fragments resist, fly off and finish the crust.
struct DecayConfig : Asset {
    std::vector<Material*> plaqueMaterials;
    // Health is drained by the fixed time step at each contact, so it is roughly seconds of touch
    // by one collider.
    float fragmentHealthPointsMin = 1;
    float fragmentHealthPointsMax = 1;
    float fragmentRotateOnHitAmount = 1;
    float fragmentJumpAwayForwardForce = 1;
    float fragmentJumpAwaySidesForce = 0.5f;
    float fragmentJumpAwayRotationForce = 5;
    // Share of the counted front fragments: at 0.9, the ninth of ten finishes the crust.
    float requiredProcentageClean = 0.9f;
    // Chance per crust, so 0.25 shatters about one in four.
    float preshateredProbabilty = 0.25f;
    float preshateredDistance = 0.33f;

    MOLAR_FIELDS(DecayConfig, plaqueMaterials, fragmentHealthPointsMin, fragmentHealthPointsMax,
                 fragmentRotateOnHitAmount, fragmentJumpAwayForwardForce, fragmentJumpAwaySidesForce,
                 fragmentJumpAwayRotationForce, requiredProcentageClean, preshateredProbabilty,
                 preshateredDistance)
};
