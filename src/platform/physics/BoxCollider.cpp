/*
 * Builds a Bullet box from the size and the transform's scale, and answers ray and nearest-point
 * queries in the shape's own frame. CreateShape stores the scaled half extents that both queries
 * read, so they answer for the last shape made.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

void BoxCollider::SetSize(const Vector3& size) {
    _size = size;
    Refresh();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& lossyScale) {
    const Vector3 scaled = Vector3::Scale(_size, lossyScale) * 0.5f;
    // A mirrored scale still needs positive extents: size 2 at scale -3 gives -3, stored as 3. The
    // floor keeps a flat box from having no thickness.
    _halfExtents = {Mathf::Max(Mathf::Abs(scaled.x), 1e-6f), Mathf::Max(Mathf::Abs(scaled.y), 1e-6f),
                    Mathf::Max(Mathf::Abs(scaled.z), 1e-6f)};
    auto shape = std::make_unique<btBoxShape>(btVector3(_halfExtents.x, _halfExtents.y, _halfExtents.z));
    // The margin rounds the edges inside the box; Bullet's default would swallow a small box whole.
    const float smallest = Mathf::Min({_halfExtents.x, _halfExtents.y, _halfExtents.z});
    shape->setMargin(Mathf::Min(0.0005f, smallest * 0.1f));
    return shape;
}

bool BoxCollider::RaycastLocal(const Vector3& origin, const Vector3& direction, float maxDistance,
                               float& distance, Vector3& normal) const {
    // The ray is inside the box while it is between the two faces of every axis at once: from the
    // latest entry to the earliest exit. It misses when that exit comes first.
    float enter = -Mathf::Infinity;
    float leave = Mathf::Infinity;
    int enterAxis = -1;
    float enterSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis], d = direction[axis], e = _halfExtents[axis];
        // A ray parallel to these faces never crosses them, so it either stays between them or
        // misses; dividing by d would be meaningless.
        if (Mathf::Abs(d) < 1e-12f) {
            if (Mathf::Abs(o) > e) return false;
            continue;
        }
        // From o = -3 with d = 1 and e = 1, the ray enters at 2 and leaves at 4 through the
        // negative face, so the normal's sign is -1. Travelling the other way swaps both.
        float t1 = (-e - o) / d, t2 = (e - o) / d, sign = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > enter) {
            enter = t1;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = Mathf::Min(leave, t2);
        if (enter > leave) return false;
    }
    // A negative entry means that the ray starts inside or the box lies behind it.
    if (enterAxis < 0 || enter < 0 || enter > maxDistance) return false;
    distance = enter;
    normal = Vector3::zero;
    normal[enterAxis] = enterSign;
    return true;
}

Vector3 BoxCollider::ClosestPointLocal(const Vector3& point) const {
    return {Mathf::Clamp(point.x, -_halfExtents.x, _halfExtents.x),
            Mathf::Clamp(point.y, -_halfExtents.y, _halfExtents.y),
            Mathf::Clamp(point.z, -_halfExtents.z, _halfExtents.z)};
}
