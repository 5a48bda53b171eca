/*
 * Hands out the service that was set, or a silent fallback built on first need.
 */
#include "platform/haptics/Haptics.h"

#include "platform/haptics/NoHaptics.h"

Haptics& Haptics::Current() {
    static NoHaptics fallback;
    return _current ? *_current : fallback;
}
