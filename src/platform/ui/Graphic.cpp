/*
 * Keeps what others cache about a graphic current: a real colour change raises the version, and
 * destruction invalidates the raycast copy, which holds raw pointers to graphics.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RaycastTargets.h"
#include "platform/ui/RectTransform.h"

Graphic::~Graphic() {
    RaycastTargets::Forget();
}

void Graphic::SetColor(const Color& color) {
    if (color.r == _color.r && color.g == _color.g && color.b == _color.b && color.a == _color.a) return;
    _color = color;
    SetDirty();
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return Canvas::RootCanvasOf(gameObject());
}
