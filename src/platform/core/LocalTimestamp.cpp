/*
 * Formats the system clock's local time, to the second.
 */
#include "platform/core/LocalTimestamp.h"

#include <ctime>

std::string LocalTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills this call's own struct, not localtime's shared one.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}
