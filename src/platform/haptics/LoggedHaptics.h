#pragma once

#include "platform/haptics/Haptics.h"

// Vibrations nothing can feel, each shown in the log as "Haptic: <kind> strength <0..1> for <ms> ms" with
// how a game controller would render it, so a headless run's trace shows every one. Supports nothing.
class LoggedHaptics : public Haptics {
public:
    bool IsSupported() const override { return false; }
    void Play(HapticKind kind) override;
};
