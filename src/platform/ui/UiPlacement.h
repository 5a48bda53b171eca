#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/render/Rect.h"

class RectTransform;

// Where a rect lies on the screen, worked out from its parent's as a walk goes down the canvas: asking
// each RectTransform would climb to the canvas again for every graphic, and twice more for its size and
// its pivot's place. The figures are those RectTransform gives, made in the same order.
struct UiPlacement {
    Matrix4x4 toScreen;
    Rect rect;

    static UiPlacement In(const UiPlacement& parent, const RectTransform& rect);
    // RectTransformUtility::RectangleContainsScreenPoint on a placement already known.
    bool Contains(Vector2 screenPoint) const;
};
