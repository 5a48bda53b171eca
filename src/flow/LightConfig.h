#pragma once

#include "platform/content/Asset.h"
#include "platform/content/MathCodecs.h"
#include "platform/content/Record.h"
#include "platform/math/Color.h"

// The scene's lighting: the main light's intensity and the ambient colour.
struct LightConfig : Asset {
    float intensity = 1;
    Color ambient = Color::gray;

    MOLAR_FIELDS(LightConfig, intensity, ambient)
};
