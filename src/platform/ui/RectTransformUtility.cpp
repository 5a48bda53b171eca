/*
 * Answers screen-point questions by working in the rect's own local space. The containment test
 * asks for the local point, which comes from inverting the rect's local-to-screen matrix, and then
 * compares it with the unrotated rect, so rotation and scale need no handling of their own.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    // Edges included; a rect of negative size contains nothing.
    const Rect r = rect.rect();
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
    return ScreenPointToLocalPoint(rect.localToScreenMatrix(), screenPoint, localPoint);
}

bool RectTransformUtility::ScreenPointToLocalPoint(const Matrix4x4& toScreen, Vector2 screenPoint,
                                                   Vector2& localPoint) {
    // A rect scaled to zero along an axis has no inverse. On this and the other false return
    // localPoint keeps its old value.
    if (std::abs(toScreen.determinant()) < 1e-12f) return false;
    // The screen looks straight down z: cast that ray into local space and meet the rect's plane z = 0.
    const Matrix4x4 toLocal = toScreen.inverse();
    const Vector3 origin = toLocal.MultiplyPoint3x4(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    const Vector3 direction = toLocal.MultiplyVector(Vector3::forward);
    // A ray parallel to the plane never meets it, and the division would blow up.
    if (std::abs(direction.z) < 1e-6f) return false;
    // Solves origin.z + direction.z * t = 0: with origin.z 5 and direction.z 1, t is -5.
    const float t = -origin.z / direction.z;
    localPoint = Vector2(origin.x + direction.x * t, origin.y + direction.y * t);
    return true;
}
