#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/SlotId.h"

// The slot table behind every Ref: one entry per live scene object, transform and component, found by
// index and checked by generation. A slot freed by a destroy bumps its generation, so the ids handed out
// before read as null from then on, and the slot is reused by the next target without reviving them.
class SceneSlots {
public:
    static SlotId Acquire(void* target);
    static void Release(SlotId id);

    static void* Resolve(SlotId id) {
        if (id.index >= _slots.size()) return nullptr;
        const Slot& slot = _slots[id.index];
        return slot.generation == id.generation ? slot.target : nullptr;
    }

    static size_t liveCount() { return _slots.size() - _free.size(); }

private:
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 0;
    };

    static inline std::vector<Slot> _slots;
    static inline std::vector<uint32_t> _free;
};
