#include "platform/scene/SceneSlots.h"

#include "platform/core/Assert.h"

SlotId SceneSlots::Acquire(void* target) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        // Generations start at 1: the zero id stays null.
        _slots.push_back({nullptr, 1});
    }
    Slot& slot = _slots[index];
    slot.target = target;
    return {index, slot.generation};
}

void SceneSlots::Release(SlotId id) {
    if (id.generation == 0) return;
    MOLAR_ASSERT(id.index < _slots.size() && _slots[id.index].generation == id.generation,
                 "a scene slot released twice or by a stale id");
    Slot& slot = _slots[id.index];
    slot.target = nullptr;
    // Bumped now, so every id of the old target reads as null even before the slot is taken again.
    if (++slot.generation == 0) slot.generation = 1;
    _free.push_back(id.index);
}
