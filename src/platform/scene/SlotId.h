#pragma once

#include <cstdint>

// Where a scene object, transform or component sits in the process's slot table: the index and the
// generation it had when the target took the slot. Generation 0 is never handed out, so a zero id is null.
struct SlotId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool operator==(const SlotId&) const = default;
};
