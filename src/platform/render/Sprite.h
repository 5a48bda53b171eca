#pragma once

#include <string>
#include <utility>

#include "platform/events/TraceValue.h"
#include "platform/math/Vector2.h"
#include "platform/render/Rect.h"

class Texture2D;

// A flat picture drawn in the interface or on a quad, such as an emoji or the chair's skin: a rectangle of
// a texture (or no texture yet, for pictures a renderer will draw as a placeholder).
class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::string name) : name(std::move(name)) {}
    Sprite(std::string name, Texture2D* texture, const Rect& rect, const Vector2& pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f)
        : name(std::move(name)), texture(texture), rect(rect), pivot(pivot), pixelsPerUnit(pixelsPerUnit) {}

    std::string name;
    // Owned by whoever loaded it; may be null.
    Texture2D* texture = nullptr;
    // Pixels of the texture it covers.
    Rect rect;
    // Normalised within the rect: (0.5, 0.5) is the centre, (0, 0) the bottom-left corner.
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    // World units covered when drawn unscaled.
    Vector2 size() const {
        return pixelsPerUnit > 0 ? Vector2(rect.width, rect.height) / pixelsPerUnit : Vector2::zero;
    }

    // The trace names a sprite by its name.
    void WriteTrace(std::string& out) const { WriteTraceString(out, name); }
};
