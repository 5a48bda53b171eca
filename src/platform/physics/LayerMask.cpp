/*
 * Keeps layer names in one table indexed by layer number and searches it linearly for the reverse
 * lookup.
 */
#include "platform/physics/LayerMask.h"

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < layerCount; ++i) {
        if (_names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= layerCount) return {};
    return _names[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // Layers 0 and 2 give 1 | 4 = 5; the unsigned shift keeps bit 31 well defined.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::ResetNames() {
    _names = {};
    _names[0] = "Default";
}
