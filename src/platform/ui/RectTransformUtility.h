#pragma once

#include "platform/math/Matrix4x4.h"

#include "platform/math/Vector2.h"

class RectTransform;

// Screen-point questions about RectTransforms, as Unity's RectTransformUtility without a camera (the
// canvas is screen-space).
class RectTransformUtility {
public:
    // Whether the point (screen pixels) falls inside the rect as drawn, rotated and scaled.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    // The point in the rect's local space (origin at the pivot); false when the rect is seen edge-on or has
    // collapsed to nothing.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Vector2& localPoint);
    // The same for a rect placed on the screen by `toScreen` (its local-to-screen matrix).
    static bool ScreenPointToLocalPoint(const Matrix4x4& toScreen, Vector2 screenPoint, Vector2& localPoint);
};
