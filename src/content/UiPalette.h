#pragma once

#include "platform/math/Color.h"

// The colours every screen of the game shares, so that the menu, the heads-up display, the finish window
// and the gold labels read as one interface.
struct UiPalette {
    // Text on light panels.
    static inline const Color ink{0.16f, 0.2f, 0.3f, 1};
    // The friendly actions: start, continue.
    static inline const Color mint{0.3f, 0.8f, 0.72f, 1};
    // Warnings, restarts, failures.
    static inline const Color coral{0.98f, 0.45f, 0.42f, 1};
    // The empty part of bars.
    static inline const Color track{0.9f, 0.93f, 0.96f, 1};
    // Soft drop shadows under panels.
    static inline const Color shade{0.1f, 0.2f, 0.3f, 0.14f};
};
