/*
 * Hands out slot indexes paired with generations, reusing the most recently freed slot first.
 */
#include "platform/scene/SceneSlots.h"

#include "platform/core/Assert.h"

SlotId SceneSlots::Acquire() {
    if (_free.empty()) {
        // Generations start at 1: the zero id stays null.
        _generations.push_back(1);
        return {static_cast<uint32_t>(_generations.size() - 1), 1};
    }
    const uint32_t index = _free.back();
    _free.pop_back();
    return {index, _generations[index]};
}

void SceneSlots::Release(SlotId id) {
    if (id.generation == 0) return;
    MOLAR_ASSERT(IsLive(id), "a scene slot released twice or by a stale id");
    uint32_t& generation = _generations[id.index];
    // Skips 0 on wrap-around: after 4294967295 comes 1, so a reused slot never yields a null id.
    if (++generation == 0) generation = 1;
    _free.push_back(id.index);
}
