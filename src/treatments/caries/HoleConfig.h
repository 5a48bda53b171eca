#pragma once

#include "platform/content/Asset.h"
#include "platform/content/MathCodecs.h"
#include "platform/content/Record.h"
#include "platform/math/Color.h"

// How fast a cavity is cleaned and its spots filled, and the cavity's colours before and after cleaning.
struct HoleConfig : Asset {
    float cleanSpeed = 0.5f;
    float fillSpeed = 0.5f;
    Color insideBrokenColor;
    Color insideCleanedColor;

    MOLAR_FIELDS(HoleConfig, cleanSpeed, fillSpeed, insideBrokenColor, insideCleanedColor)
};
