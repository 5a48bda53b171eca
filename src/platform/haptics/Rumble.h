#pragma once

#include "platform/haptics/HapticKind.h"

// How a game controller renders a haptic pattern: both of its motors at one strength for a moment. The
// pulses a treatment repeats (a tick, a light or a medium impact) stay shorter than the tenth of a second
// they may come apart, so a run of them is felt as pulses rather than one long buzz.
struct Rumble {
    float strength = 0;    // of the motors' full speed, 0 to 1
    int milliseconds = 0;  // 0: nothing to feel

    static Rumble For(HapticKind kind);
};
