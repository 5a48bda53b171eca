/*
 * Tints the gem's material with a random entry of MaterialColors each time it is enabled.
 */
#include "treatments/engraving/GemRandomColor.h"

#include "platform/math/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

void GemRandomColor::OnEnable() {
    if (MaterialColors.empty()) return;
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (renderer == nullptr) return;
    // With three colours the index has to be 0, 1 or 2, which relies on Range leaving out its
    // upper bound.
    const int pick = Random::Range(0, static_cast<int>(MaterialColors.size()));
    if (Material* material = renderer->material())
        material->SetColor("_Color", MaterialColors[static_cast<size_t>(pick)]);
}
