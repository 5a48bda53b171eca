#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

class Camera;
class Canvas;
class Material;
class RectTransform;

// Something drawn in the interface over its RectTransform's rect, and a target the pointer can hit.
// Every change a renderer must redraw for raises version(), so that it can cache what it built.
class Graphic : public Component {
public:
    ~Graphic() override;

    // Whether the pointer can hit it; a raycast target with no handler above it swallows presses.
    bool raycastTarget = true;

    const Color& color() const { return _color; }
    void SetColor(const Color& color);

    // A finer hit test inside the rect, asked only for points the rect already contains: a graphic with a
    // hole in it lets the points of the hole reach what lies below. eventCamera is null for the screen-space
    // canvas, whose world space is the screen itself.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const { return true; }
    // Drawn with this material's shader instead of the plain textured one; nullptr for the plain one.
    virtual const Material* materialForRendering() const { return nullptr; }

    unsigned version() const { return _version; }
    void SetDirty() { ++_version; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

private:
    Color _color = Color::white;
    unsigned _version = 0;
};
