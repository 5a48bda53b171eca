/*
 * Logs a pattern at debug level with its Rumble::For values, for example LightImpact as strength
 * 0.35 for 30 ms.
 */
#include "platform/haptics/LoggedHaptics.h"

#include <fmt/format.h>

#include "platform/haptics/Rumble.h"
#include "platform/log/Log.h"

void LoggedHaptics::Play(HapticKind kind) {
    const Rumble rumble = Rumble::For(kind);
    Log::Debug(fmt::format("Haptic: {} strength {:.2f} for {} ms", EnumName(kind), rumble.strength,
                           rumble.milliseconds));
}
