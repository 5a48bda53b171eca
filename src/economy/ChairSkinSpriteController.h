#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Material;
class Renderer;
class Sprite;

// Shows the chair skin's picture on the clinic's chair: the padding wears it as its texture. From its first
// frame, and again whenever the chair skin changes.
class ChairSkinSpriteController : public Component {
public:
    // The chair's upholstered parts; set by the scene's builder.
    std::vector<Ref<Renderer>> paddings;

    void Awake() override;
    void Start() override;

    const Sprite* shownSprite() const { return _shownSprite; }

private:
    void Show(const Sprite* sprite);

    // The padding's authored material, one per entry of paddings, worn again when a skin has no picture.
    std::vector<Material*> _authoredMaterials;
    const Sprite* _shownSprite = nullptr;
    std::vector<Subscription> _subscriptions;
};
