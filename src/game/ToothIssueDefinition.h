#pragma once

#include "platform/content/Enum.h"

// The issue kinds a tooth can carry; a cleaning stage is one of them (None: no cleaning stage).
enum class ToothIssueDefinition {
    None = 0,
    Plaque = 1,
    Caries = 2,
    Decay = 3,
    GoldenGrill = 4,
    Braces = 5,
    Engravings = 6,
    ShapeChange = 7,
    Destruction = 8,
    SuckWater = 9,
};

MOLAR_ENUM_NAMES(ToothIssueDefinition, None, Plaque, Caries, Decay, GoldenGrill, Braces, Engravings, ShapeChange,
                 Destruction, SuckWater)
