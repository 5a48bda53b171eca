#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

class Canvas;
class RectTransform;

// Something drawn in the interface over its RectTransform's rect, and a target the pointer can hit.
// Every change a renderer must redraw for raises version(), so that it can cache what it built.
class Graphic : public Component {
public:
    // Whether the pointer can hit it; a raycast target with no handler above it swallows presses.
    bool raycastTarget = true;

    const Color& color() const { return _color; }
    void SetColor(const Color& color);

    unsigned version() const { return _version; }
    void SetDirty() { ++_version; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

private:
    Color _color = Color::white;
    unsigned _version = 0;
};
