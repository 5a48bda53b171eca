/*
 * Picks the list that belongs to a skin kind and reads it with a bounds check. None gives null, an
 * empty list or 0, so callers can pass it.
 */
#include "economy/SkinsConfig.h"

#include <cstddef>

namespace {

template <class T>
T* At(const std::vector<T*>& list, int id) {
    // The lists are filled separately and may differ in length: with 8 entries, id 7 is found and
    // id 8 gives null.
    if (id < 0 || static_cast<std::size_t>(id) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(id)];
}

}  // namespace

Sprite* SkinsConfig::GetWidgetSpriteForSkin(SkinType type, int id) const {
    switch (type) {
        case SkinType::Chair:
            return At(chairSkinsShopSprites, id);
        case SkinType::Gem:
            return At(gemSkinsSprites, id);
        case SkinType::Tooth:
            return At(teethSkinsSprites, id);
        case SkinType::None:
            break;
    }
    return nullptr;
}

const std::vector<int>& SkinsConfig::Costs(SkinType type) const {
    // Static, because the caller receives a reference that must outlive the call.
    static const std::vector<int> none;
    switch (type) {
        case SkinType::Tooth:
            return teethSkinsCosts;
        case SkinType::Gem:
            return gemsSkinsCosts;
        case SkinType::Chair:
            return chairSkinsCosts;
        case SkinType::None:
            break;
    }
    return none;
}

// Counts looks rather than prices or pictures, so an extra price adds no skin.
int SkinsConfig::LookCount(SkinType type) const {
    switch (type) {
        case SkinType::Tooth:
            return static_cast<int>(teethSkins.size());
        case SkinType::Gem:
            return static_cast<int>(gemsSkins.size());
        case SkinType::Chair:
            return static_cast<int>(chairSkins.size());
        case SkinType::None:
            break;
    }
    return 0;
}
