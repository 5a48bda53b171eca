#pragma once

#include <array>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Rect.h"
#include "platform/scene/Component.h"

class Canvas;

// The placement of an interface object inside its parent's rect, with Unity's RectTransform API. Every
// object under a Canvas carries one next to its Transform. Scale and rotation are the Transform's local
// scale and rotation (so tweens of the transform apply to the interface too); the Transform's position is
// not used: the anchors, pivot, anchoredPosition and sizeDelta place the object.
// "World" space is the screen in pixels from the bottom left, as with Unity's screen-space overlay canvas.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    ~RectTransform() override;

    bool shapesInterface() const override { return true; }

    // Fractions of the parent's rect; equal anchors pin a point, different anchors stretch.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // The fraction of this rect that sits on the anchor point and that rotation and scale turn around.
    Vector2 pivot{0.5f, 0.5f};
    // From the anchor point (the anchors blended by the pivot) to the pivot, in parent units.
    Vector2 anchoredPosition;
    // The size added to the anchors' span.
    Vector2 sizeDelta{100.0f, 100.0f};

    // Corners' offsets from the anchors, as Unity's offsetMin and offsetMax.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Keeps the anchors and makes the rect this size along the axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // In local space, whose origin is the pivot. A root canvas's own RectTransform gives the canvas rect.
    Rect rect() const;
    // The pivot's position in the parent's local space.
    Vector2 localPivotPosition() const;
    // This rect's local space to screen pixels, through the parents up to the root canvas; without a
    // canvas above, the object is placed as if its topmost RectTransform sat at the screen's origin.
    Matrix4x4 localToScreenMatrix() const;
    Vector2 LocalToScreenPoint(Vector2 localPoint) const;

    // Bottom left, top left, top right, bottom right.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    // In screen pixels.
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    // The bounds of the world corners: the rect itself when not rotated.
    Rect screenRect() const;

    Canvas* canvas() const;

private:
    Rect ParentRect() const;
};
