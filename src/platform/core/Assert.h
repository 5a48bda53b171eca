#pragma once

#include <cstdio>
#include <cstdlib>

// Catches programming errors, never bad data: content and stored values get messages instead.
#define MOLAR_ASSERT(condition, message)                                                       \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__,     \
                         #condition, message);                                                 \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)
