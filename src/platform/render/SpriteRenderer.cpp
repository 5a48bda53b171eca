/*
 * Works out a sprite's world bounds from its size, pivot and flips.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/Sprite.h"
#include "platform/scene/Transform.h"

Bounds SpriteRenderer::bounds() const {
    if (sprite == nullptr) return Renderer::bounds();
    Vector2 size = sprite->size();
    Vector2 pivot = sprite->pivot;
    if (flipX) pivot.x = 1.0f - pivot.x;
    if (flipY) pivot.y = 1.0f - pivot.y;
    // The pivot sits at the origin: size 2x1 with pivot (0, 0) centres at (1, 0.5), or at (-1,
    // 0.5) with flipX.
    Vector3 center{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f};
    return TransformBounds(Bounds(center, Vector3(size.x, size.y, 0.0f)), transform().localToWorldMatrix());
}
