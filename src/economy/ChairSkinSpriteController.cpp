/*
 * Puts the current skin's picture on the chair's paddings, or gives them back their first
 * materials when there is none. Awake records those materials and subscribes to changes; Start
 * then fetches the skin already chosen, which no event would bring.
 */
#include "economy/ChairSkinSpriteController.h"

#include "economy/SkinsController.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

void ChairSkinSpriteController::Awake() {
    for (const Ref<Renderer>& padding : paddings) {
        // An empty padding still takes a slot, so index i means the same padding in both lists.
        _authoredMaterials.push_back(padding != nullptr ? padding->sharedMaterial() : nullptr);
    }
    _subscriptions.push_back(
        SkinsController::ChairSpriteChanged.Subscribe([this](Sprite* sprite) { Show(sprite); }));
}

void ChairSkinSpriteController::Start() {
    if (SkinsController* skins = SkinsController::instance) Show(skins->GetCurrentChairSprite());
}

void ChairSkinSpriteController::Show(const Sprite* sprite) {
    _shownSprite = sprite;
    // A sprite without a texture counts as no picture.
    const bool picture = sprite != nullptr && sprite->texture != nullptr;
    for (std::size_t i = 0; i < paddings.size(); ++i) {
        Renderer* padding = paddings[i];
        // Paddings added after Awake have no recorded material to return to, so they are left
        // alone.
        if (padding == nullptr || i >= _authoredMaterials.size()) continue;
        if (!picture) {
            padding->SetSharedMaterial(_authoredMaterials[i]);
            continue;
        }
        // The picture carries the colour, so the tint goes to white; the padding keeps its own shine.
        Material* own = padding->material();
        own->SetTexture("_MainTex", sprite->texture);
        own->SetColor("_Color", Color::white);
    }
}
