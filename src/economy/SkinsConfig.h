#pragma once

#include <vector>

#include "economy/SkinType.h"
#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/math/Color.h"
#include "platform/render/ResourceCodecs.h"

// The skins the shop sells, kind by kind: their gold prices, their pictures in the shop and the looks they
// give the teeth, the gems and the chair. Entry k of a kind's lists belongs to skin id k; id 8 is the skin
// a rewarded video unlocks.
struct SkinsConfig : Asset {
    // Entry n is the price of the next skin while n gold skins are owned (wrapping round); 0 offers none.
    std::vector<int> teethSkinsCosts;
    std::vector<Sprite*> teethSkinsSprites;
    std::vector<Material*> teethSkins;
    std::vector<Color> teethSpotColorsForGems;
    std::vector<Color> teethSprayParticleColorStart;
    std::vector<Color> teethSprayParticleColorEnd;
    std::vector<int> gemsSkinsCosts;
    std::vector<Sprite*> gemSkinsSprites;
    std::vector<const Template*> gemsSkins;
    std::vector<int> chairSkinsCosts;
    std::vector<Sprite*> chairSkinsShopSprites;
    std::vector<Sprite*> chairSkins;

    MOLAR_FIELDS(SkinsConfig, teethSkinsCosts, teethSkinsSprites, teethSkins, teethSpotColorsForGems,
                 teethSprayParticleColorStart, teethSprayParticleColorEnd, gemsSkinsCosts, gemSkinsSprites,
                 gemsSkins, chairSkinsCosts, chairSkinsShopSprites, chairSkins)

    // The shop's picture of a skin; null for None or an id without one.
    Sprite* GetWidgetSpriteForSkin(SkinType type, int id) const;
    // The price list of a kind; empty for None.
    const std::vector<int>& Costs(SkinType type) const;
    // How many skins of a kind have a look: the ids 0 to count - 1 exist.
    int LookCount(SkinType type) const;
};
