#pragma once

#include <vector>

#include "economy/SkinType.h"
#include "platform/events/Event.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

// Keeps the skins the player owns and the ones chosen for teeth, gems and the chair.
class SkinsController : public Component {
public:
    static inline Event<Sprite*> ChairSpriteChanged{"SkinsController.ChairSpriteChanged"};
    static inline Event<GameObject*> GemSkinObjectChanged{"SkinsController.GemSkinObjectChanged"};
    static inline Event<> SkinForAdPurchaseCompleted{"SkinsController.SkinForAdPurchaseCompleted"};
    static inline Event<> SkinForAdPurchaseStarted{"SkinsController.SkinForAdPurchaseStarted"};
    static inline Event<SkinType, int> SkinPriceChanged{"SkinsController.SkinPriceChanged"};
    static inline Event<SkinType, int> SkinSelected{"SkinsController.SkinSelected"};
    static inline Event<SkinType, int, int> SkinUnlocked{"SkinsController.SkinUnlocked"};
    static inline Event<SkinType> SkinUnlockingStarted{"SkinsController.SkinUnlockingStarted"};
    static inline Event<Material*> ToothMaterialChanged{"SkinsController.ToothMaterialChanged"};
    static inline Event<SkinType, const std::vector<int>&> UnlockedSkinsChanged{
        "SkinsController.UnlockedSkinsChanged"};
};
