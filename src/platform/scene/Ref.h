#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/scene/SceneSlots.h"

// A reference to a scene object, transform or component that is kept beyond the current call (a field, a
// list, a capture in a routine or handler). It reads as null from the end of the frame in which its target
// was destroyed, also when the target went with its parent or its scene, and a slot taken by a new target
// never revives it. Copying it is two words and checking it an index and a compare; it converts to `T*`
// where it is used at once. Arguments and locals stay raw pointers and references.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _id(target != nullptr ? target->slot() : SlotId{}) {}
    Ref(T& target) : _target(&target), _id(target.slot()) {}
    // A reference to a derived type converts to one to its base.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The pointer is kept beside the slot, so reading needs no cast and works where T is only declared.
    T* get() const { return SceneSlots::IsLive(_id) ? _target : nullptr; }

    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    // Both pointer forms, so that comparing with a plain pointer is exact in either order and never
    // ambiguous with the built-in pointer compare through operator T*.
    bool operator==(std::remove_const_t<T>* other) const { return get() == other; }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(const Ref& other) const { return get() == other.get(); }

    // The slot, for tests of the table itself.
    SlotId id() const { return _id; }

private:
    T* _target = nullptr;
    SlotId _id;
};
