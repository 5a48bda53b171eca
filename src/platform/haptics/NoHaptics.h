#pragma once

#include "platform/haptics/Haptics.h"

// A desktop has no vibration motor: nothing is supported and every pattern is dropped.
class NoHaptics : public Haptics {
public:
    bool IsSupported() const override { return false; }
    void Play(HapticKind) override {}
};
