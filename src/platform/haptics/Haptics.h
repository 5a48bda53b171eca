#pragma once

#include "platform/haptics/HapticKind.h"

// The vibration service: a phone's haptics engine where there is one, none on the desktop, a recording one
// in tests. The app sets one at boot; until then Current() is the desktop's, which supports nothing.
class Haptics {
public:
    virtual ~Haptics() = default;

    static Haptics& Current();
    // Not owned; nullptr goes back to the built-in one without haptics.
    static void SetCurrent(Haptics* haptics) { _current = haptics; }

    virtual bool IsSupported() const = 0;
    // Plays the pattern as the device renders it; no plain-vibration fallback where it has none.
    virtual void Play(HapticKind kind) = 0;

private:
    static inline Haptics* _current = nullptr;
};
