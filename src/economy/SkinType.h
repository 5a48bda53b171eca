#pragma once

#include "platform/content/Enum.h"

// The kinds of skin the shop sells: for the teeth, for the engraving gems and for the chair.
enum class SkinType { None = 0, Tooth = 1, Gem = 2, Chair = 3 };

MOLAR_ENUM_NAMES(SkinType, None, Tooth, Gem, Chair)
