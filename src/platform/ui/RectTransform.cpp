/*
 * Works out a rect's size and screen placement from its anchors, pivot, sizeDelta and
 * anchoredPosition. Size and matrix queries climb the parents until a root canvas, or an object
 * with no parent to lay it out, ends the recursion. Nothing is cached here, so each query sees the
 * current fields and pays for the climb again.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace {

// The parent that lays this object out: a root canvas or a RectTransform, or neither.
struct Parent {
    Canvas* canvas = nullptr;
    const RectTransform* rect = nullptr;
};

Parent ParentOf(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    if (parent == nullptr) return {};
    const GameObject& above = parent->gameObject();
    // The canvas is tested first because a root canvas may carry a RectTransform too; a nested
    // canvas counts as an ordinary rect.
    if (Canvas* canvas = above.GetComponent<Canvas>(); canvas != nullptr && canvas->isRootCanvas()) {
        return {canvas, nullptr};
    }
    return {nullptr, above.GetComponent<RectTransform>()};
}

Canvas* OwnRootCanvas(const GameObject& object) {
    Canvas* canvas = object.GetComponent<Canvas>();
    return canvas != nullptr && canvas->isRootCanvas() ? canvas : nullptr;
}

}  // namespace

RectTransform::~RectTransform() {
    EventSystem::Forget(&gameObject());
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition - Vector2::Scale(sizeDelta, pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::one - pivot);
}

// Moves the lower left corner and leaves the upper right in place. With width 100, pivot 0.5 and
// position 0, setting x to -30 is a change of 20: the width becomes 80, the position 10, and
// offsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 change = value - offsetMin();
    sizeDelta -= change;
    anchoredPosition += Vector2::Scale(change, Vector2::one - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 change = value - offsetMax();
    sizeDelta += change;
    anchoredPosition += Vector2::Scale(change, pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    // Under a parent 400 wide with anchors at 0.25 and 0.75, the anchors already span 200, so a
    // size of 300 stores 100. The result holds for the parent's present size only.
    sizeDelta[i] = size - ParentRect().size()[i] * (anchorMax[i] - anchorMin[i]);
}

Rect RectTransform::ParentRect() const {
    const Parent parent = ParentOf(gameObject());
    if (parent.canvas != nullptr) return parent.canvas->rect();
    if (parent.rect != nullptr) return parent.rect->rect();
    return {};
}

Rect RectTransform::rect() const {
    if (Canvas* own = OwnRootCanvas(gameObject())) return own->rect();
    const Vector2 size = Vector2::Scale(ParentRect().size(), anchorMax - anchorMin) + sizeDelta;
    // The origin is the pivot: a 200 by 100 rect with a centred pivot starts at (-100, -50).
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::localPivotPosition() const {
    const Rect parent = ParentRect();
    // With stretched anchors the reference point lies between them in proportion to the pivot:
    // anchors 0 and 1 with pivot 0.5 give the parent's middle.
    const Vector2 anchor = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    return parent.position() + Vector2::Scale(parent.size(), anchor) + anchoredPosition;
}

Matrix4x4 RectTransform::localToScreenMatrix() const {
    if (Canvas* own = OwnRootCanvas(gameObject())) return own->localToScreenMatrix();
    const Transform& t = gameObject().transform();
    // A flat rect has no depth to scale; a z scale of 1 keeps the matrix invertible for hit tests.
    const Vector3 scale(t.localScale().x, t.localScale().y, 1.0f);
    // The position comes from the layout fields; only rotation and scale are taken from the
    // Transform.
    const Matrix4x4 local = Matrix4x4::TRS(localPivotPosition(), t.localRotation(), scale);
    const Parent parent = ParentOf(gameObject());
    // The parent's matrix goes on the left, so a point is taken into the parent's space first and
    // then to the screen.
    if (parent.canvas != nullptr) return parent.canvas->localToScreenMatrix() * local;
    if (parent.rect != nullptr) return parent.rect->localToScreenMatrix() * local;
    return local;
}

Vector2 RectTransform::LocalToScreenPoint(Vector2 localPoint) const {
    return localToScreenMatrix().MultiplyPoint3x4(localPoint);
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    const Rect r = rect();
    corners = {Vector3(r.x, r.y), Vector3(r.x, r.yMax()), Vector3(r.xMax(), r.yMax()),
               Vector3(r.xMax(), r.y)};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    GetLocalCorners(corners);
    const Matrix4x4 toScreen = localToScreenMatrix();
    for (Vector3& corner : corners) corner = toScreen.MultiplyPoint3x4(corner);
}

Rect RectTransform::screenRect() const {
    std::array<Vector3, 4> corners;
    GetWorldCorners(corners);
    // Starting from a real corner, not zero, keeps the screen origin out of the bounds. A rotated
    // rect gets its enclosing box: a 100 by 100 square turned 45 degrees measures about 141 each
    // way.
    Vector2 low = corners[0], high = corners[0];
    for (const Vector3& corner : corners) {
        low = Vector2::Min(low, corner);
        high = Vector2::Max(high, corner);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Canvas* RectTransform::canvas() const {
    return Canvas::RootCanvasOf(gameObject());
}
