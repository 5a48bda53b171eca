#pragma once

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

class Sprite;

// Draws a sprite on a quad in the object's xy plane, tinted by a colour.
class SpriteRenderer : public Renderer {
public:
    // Owned elsewhere; may be null (nothing drawn).
    Sprite* sprite = nullptr;
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;

    Bounds bounds() const override;
};
