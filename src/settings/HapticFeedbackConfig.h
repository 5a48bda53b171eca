#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/haptics/HapticKind.h"

// Which vibration answers which moment of a treatment, and how often the continuous ones may pulse.
struct HapticFeedbackConfig : Asset {
    float plaqueFrequency = 0.1f;  // seconds between plaque pulses at least
    HapticKind plaqueFragmentRemoved = HapticKind::Selection;
    float holeFrequency = 0.1f;  // progress between hole pulses
    HapticKind holeProgressed = HapticKind::Selection;
    float decayToothHapticsFrequency = 0.1f;  // progress between dead-tooth pulses
    HapticKind decayRemovingStarted = HapticKind::Selection;
    HapticKind toothFixed = HapticKind::Selection;
    HapticKind bracesBasePlaced = HapticKind::MediumImpact;
    HapticKind engravingGemAttached = HapticKind::MediumImpact;
    float goldernGrillHapticsFrequency = 0.1f;  // seconds between grill pulses at least
    HapticKind goldernGrillsProgressed = HapticKind::MediumImpact;
    HapticKind sharpeningPeelingRight = HapticKind::MediumImpact;
    HapticKind sharpeningPeelingWrong = HapticKind::HeavyImpact;

    MOLAR_FIELDS(HapticFeedbackConfig, plaqueFrequency, plaqueFragmentRemoved, holeFrequency, holeProgressed,
                 decayToothHapticsFrequency, decayRemovingStarted, toothFixed, bracesBasePlaced,
                 engravingGemAttached, goldernGrillHapticsFrequency, goldernGrillsProgressed,
                 sharpeningPeelingRight, sharpeningPeelingWrong)
};
