#pragma once

#include "platform/content/Enum.h"

// The patterns a haptics service plays; the values are what records store.
enum class HapticKind {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

MOLAR_ENUM_NAMES(HapticKind, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact,
                 None)
