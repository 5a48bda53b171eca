#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"

// How far, in degrees at full stress, the jaw and the neck of a face may turn about each axis.
struct FacesConfig : Asset {
    float maxJawPositionChangeHorizontal = 1;
    float maxJawPositionChangeVertical = 1;
    float maxNeckRotationChangeHorizontal = 1;
    float maxNeckRotationChangeVertical = 1;

    MOLAR_FIELDS(FacesConfig, maxJawPositionChangeHorizontal, maxJawPositionChangeVertical,
                 maxNeckRotationChangeHorizontal, maxNeckRotationChangeVertical)
};
