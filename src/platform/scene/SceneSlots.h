#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/SlotId.h"

// The slot table behind every Ref: one generation per live scene object, transform and component, found
// by index. A destroy bumps its slot's generation, so the ids handed out before read as null from then on,
// and the slot is taken by a later target without reviving them.
class SceneSlots {
public:
    static SlotId Acquire();
    static void Release(SlotId id);

    static bool IsLive(SlotId id) {
        return id.index < _generations.size() && _generations[id.index] == id.generation;
    }
    static size_t liveCount() { return _generations.size() - _free.size(); }

private:
    static inline std::vector<uint32_t> _generations;
    static inline std::vector<uint32_t> _free;
};
