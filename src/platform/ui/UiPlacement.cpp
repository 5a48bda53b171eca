#include "platform/ui/UiPlacement.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

UiPlacement UiPlacement::In(const UiPlacement& parent, const RectTransform& rect) {
    const Vector2 size = Vector2::Scale(parent.rect.size(), rect.anchorMax - rect.anchorMin) + rect.sizeDelta;
    const Vector2 anchor = rect.anchorMin + Vector2::Scale(rect.anchorMax - rect.anchorMin, rect.pivot);
    const Vector2 pivot =
        parent.rect.position() + Vector2::Scale(parent.rect.size(), anchor) + rect.anchoredPosition;
    const Transform& t = rect.gameObject().transform();
    // A flat rect has no depth to scale; a z scale of 1 keeps the matrix invertible for hit tests.
    const Vector3 scale(t.localScale().x, t.localScale().y, 1.0f);
    return {parent.toScreen * Matrix4x4::TRS(pivot, t.localRotation(), scale),
            {-rect.pivot.x * size.x, -rect.pivot.y * size.y, size.x, size.y}};
}

bool UiPlacement::Contains(Vector2 screenPoint) const {
    // The rect shows on the screen as the parallelogram of its corners, which most points lie well outside
    // of: the box round the corners turns them away without the inverse. A pixel's slack, for the rounding
    // of the two ways there, keeps the edges, which count as inside.
    const Rect& r = rect;
    const Vector3 corners[] = {
        toScreen.MultiplyPoint3x4({r.x, r.y, 0}), toScreen.MultiplyPoint3x4({r.xMax(), r.y, 0}),
        toScreen.MultiplyPoint3x4({r.x, r.yMax(), 0}), toScreen.MultiplyPoint3x4({r.xMax(), r.yMax(), 0})};
    float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
    for (const Vector3& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    constexpr float slack = 1.0f;
    if (screenPoint.x < left - slack || screenPoint.x > right + slack || screenPoint.y < bottom - slack ||
        screenPoint.y > top + slack)
        return false;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPoint(toScreen, screenPoint, local)) return false;
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}
