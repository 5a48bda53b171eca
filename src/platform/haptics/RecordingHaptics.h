#pragma once

#include <vector>

#include "platform/haptics/Haptics.h"

// Keeps every pattern asked for, in order, for tests; reports support as told.
class RecordingHaptics : public Haptics {
public:
    explicit RecordingHaptics(bool supported = true) : _supported(supported) {}

    bool IsSupported() const override { return _supported; }
    void Play(HapticKind kind) override { played.push_back(kind); }

    std::vector<HapticKind> played;

private:
    bool _supported;
};
