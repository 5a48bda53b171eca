#pragma once

#include <string_view>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SlotId.h"

class GameObject;

// The pose of a scene object: local position, rotation and scale under an optional parent. World values
// are derived and cached until something above changes.
class Transform {
public:
    explicit Transform(GameObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    // Where a Ref finds it: a transform lives and dies with its object.
    SlotId slot() const { return _slot; }

    GameObject& gameObject() const { return *_gameObject; }
    // The trace names a transform by its object.
    void WriteTrace(std::string& out) const;

    Vector3 localPosition() const { return _localPosition; }
    Quaternion localRotation() const { return _localRotation; }
    Vector3 localScale() const { return _localScale; }
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalPosition(const Vector3& value);
    void SetLocalRotation(const Quaternion& value);
    void SetLocalScale(const Vector3& value);
    void SetLocalEulerAngles(const Vector3& value) { SetLocalRotation(Quaternion::Euler(value)); }
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& value);
    void SetRotation(const Quaternion& value);
    void SetEulerAngles(const Vector3& value) { SetRotation(Quaternion::Euler(value)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }

    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const { return localToWorldMatrix().MultiplyVector(vector); }

    void Translate(const Vector3& translation, bool relativeToSelf = true);
    void Rotate(const Vector3& eulers, bool relativeToSelf = true);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);

    Transform* parent() const { return _parent; }
    // Keeps the world pose by default, like the engine this game was designed on.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    // As Find, for a child the caller cannot do without: finding nothing logs an error naming this
    // object and the path, so that a renamed object shows in the log rather than as a silent gap.
    Transform* FindRequired(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Set whenever this pose or an ancestor's changes, or the parent does; whoever reads it resets it
    // (the physics does, for the transforms it follows).
    bool hasChanged = true;

private:
    friend class GameObject;
    friend class Scene;

    void MarkDirty();
    void DetachFromParent();
    // Whether this object or one below it is part of an interface tree.
    bool HoldsInterface() const;
    // A move in the hierarchy: every copy of the structure is out of date, those of interface trees only
    // when it holds part of one.
    void NoteStructureChange() const;

    GameObject* _gameObject;
    SlotId _slot;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition = Vector3::zero;
    Quaternion _localRotation = Quaternion::identity;
    Vector3 _localScale = Vector3::one;
    mutable Matrix4x4 _localToWorld = Matrix4x4::identity;
    mutable Quaternion _worldRotation = Quaternion::identity;
    // The inverse is asked for far less often than the matrix: made on the first ask after a change.
    mutable Matrix4x4 _worldToLocal = Matrix4x4::identity;
    mutable bool _dirty = true;
    mutable bool _worldToLocalValid = false;
};
