/*
 * Keeps a tree of poses in which local values are the source and world values are computed on
 * demand. Setters store a local value and mark the subtree dirty; the next world read rebuilds
 * stale ancestors first, then caches its own result, even through const methods. World setters
 * convert into the parent's space and go through the local ones. A clean transform needs clean
 * ancestors, since marking stops at one already dirty. Hierarchy moves also raise the scene's
 * version counters.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/events/TraceValue.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneSlots.h"

Transform::Transform(GameObject& owner) : _gameObject(&owner), _slot(SceneSlots::Acquire()) {}

Transform::~Transform() { SceneSlots::Release(_slot); }

void Transform::SetLocalPosition(const Vector3& value) {
    _localPosition = value;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    _localRotation = value.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& value) {
    _localScale = value;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    _localPosition = position;
    _localRotation = rotation.normalized();
    MarkDirty();
}

void Transform::MarkDirty() {
    // Both flags count: if a reader has reset hasChanged while the matrix is still stale, a new
    // change has to walk again.
    if (_dirty && hasChanged) return;  // everything below is already dirty and changed
    _dirty = true;
    hasChanged = true;
    for (Transform* child : _children) child->MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (_dirty) {
        Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        if (_parent != nullptr) {
            // Asking the parent for its matrix cleans it first, and so on up to the root.
            _localToWorld = _parent->localToWorldMatrix() * local;
            // Rotation is carried separately as a quaternion product, so scale never enters it.
            _worldRotation = (_parent->rotation() * _localRotation).normalized();
        } else {
            _localToWorld = local;
            _worldRotation = _localRotation;
        }
        _dirty = false;
        _worldToLocalValid = false;
    }
    return _localToWorld;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    // Has to come before the check below, because a rebuild is what invalidates the cached
    // inverse.
    const Matrix4x4& localToWorld = localToWorldMatrix();
    if (!_worldToLocalValid) {
        _worldToLocal = localToWorld.inverse();
        _worldToLocalValid = true;
    }
    return _worldToLocal;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m.m03, m.m13, m.m23};
}

Quaternion Transform::rotation() const {
    // Called for its side effect of refreshing the cached world rotation.
    localToWorldMatrix();
    return _worldRotation;
}

// Multiplies local scales up the chain axis by axis and ignores rotation: 3 under a parent of 2
// gives 6.
Vector3 Transform::lossyScale() const {
    Vector3 scale = _localScale;
    for (Transform* p = _parent; p != nullptr; p = p->_parent) scale = Vector3::Scale(scale, p->_localScale);
    return scale;
}

void Transform::SetPosition(const Vector3& value) {
    if (_parent == nullptr) {
        SetLocalPosition(value);
    } else {
        // Under an unrotated, unscaled parent at x = 10, a world x of 12 is stored as a local 2.
        SetLocalPosition(_parent->InverseTransformPoint(value));
    }
}

void Transform::SetRotation(const Quaternion& value) {
    if (_parent == nullptr) {
        SetLocalRotation(value);
    } else {
        // Solves parent * local = value for the local rotation.
        SetLocalRotation(Quaternion::Inverse(_parent->rotation()) * value);
    }
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    // Uses the rotation alone, so scale does not change the length.
    return Quaternion::Inverse(rotation()) * direction;
}

void Transform::Translate(const Vector3& translation, bool relativeToSelf) {
    SetPosition(position() + (relativeToSelf ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulers, bool relativeToSelf) {
    Quaternion delta = Quaternion::Euler(eulers);
    if (relativeToSelf) {
        SetLocalRotation(_localRotation * delta);
    } else {
        Quaternion world = rotation();
        // The product reduces to delta * world, which turns the object about the world axes.
        SetRotation(world * (Quaternion::Inverse(world) * delta * world));
    }
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 direction = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left as it is.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

// With worldPositionStays off, the local values are kept and the object takes its place relative
// to the new parent. A request for the current parent, for itself or for a descendant does
// nothing.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this) return;
    if (parent != nullptr && parent->IsChildOf(*this)) return;  // would make a cycle
    // World pose and activity are read while the old parent is still linked; after the detach they
    // could not be recovered.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    const bool wasActive = _gameObject->activeInHierarchy();
    NoteStructureChange();
    DetachFromParent();
    _parent = parent;
    if (parent != nullptr) parent->_children.push_back(this);
    // With the flag down MarkDirty cannot return early, so the new ancestry reaches the whole
    // subtree.
    _dirty = false;
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent != nullptr ? parent->lossyScale() : Vector3::one;
        // A world scale of 6 under a parent of 2 becomes 3. Under a parent scale of 0 no local
        // value can restore it, so the 6 is stored undivided.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    _gameObject->OnParentChanged(wasActive);
}

// Changes the links only: it marks nothing dirty and raises no version, which is left to the
// caller.
void Transform::DetachFromParent() {
    if (_parent == nullptr) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

// Stops at the first marked object, but walks the entire subtree when there is none.
bool Transform::HoldsInterface() const {
    if (_gameObject->_inInterface) return true;
    for (const Transform* child : _children) {
        if (child->HoldsInterface()) return true;
    }
    return false;
}

void Transform::NoteStructureChange() const {
    Scene& scene = _gameObject->scene();
    ++scene._structureVersion;
    if (HoldsInterface()) ++scene._interfaceVersion;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent != nullptr) t = t->_parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

// Resolves one name per level: "a/b" looks for "a" here, then for "b" below it. The first sibling
// with a matching name is taken without going back, so a second "a" that holds the "b" is not
// tried. Inactive children are found too. An empty path gives null, and a trailing slash is
// ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->_children) {
            if (child->_gameObject->name == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

Transform* Transform::FindRequired(std::string_view path) const {
    Transform* found = Find(path);
    if (found == nullptr) Log::Error(_gameObject->name + ": no child at \"" + std::string(path) + "\"");
    return found;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (_parent == nullptr) return 0;
    auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (_parent == nullptr) return;
    NoteStructureChange();
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so index is the final position: moving the first of three to 2
    // puts it last, and the 3 passed by SetAsLastSibling also becomes 2.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_parent != nullptr) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

void Transform::WriteTrace(std::string& out) const { WriteTraceString(out, _gameObject->name); }
