#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

class Scene;

// A scene object: a name, a transform in the hierarchy, an active flag and the components it owns.
class GameObject {
public:
    GameObject(std::string name, Scene& scene);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // Creates an object in the active scene, under `parent` when given.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);

    std::string name;
    // Which of the 32 physics layers it is on; the layer matrix decides what it touches.
    int layer = 0;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const { return *_scene; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    void SetActive(bool active);
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    bool destroyRequested() const { return _destroyRequested; }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // Where a Ref finds it.
    SlotId slot() const { return _slot; }

    // The trace names an object by its name.
    void WriteTrace(std::string& out) const;

private:
    friend class Transform;
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> component, unsigned callbacks);
    template <class T>
    void CollectInChildren(bool includeInactive, std::vector<T*>& result) const;
    void OnParentChanged(bool wasActiveInHierarchy);
    void PropagateActivation(bool active);
    void RemoveComponent(Component* component);

    Transform _transform;
    Scene* _scene;
    SlotId _slot;
    uint32_t _sceneIndex = 0;  // its place in the scene's object list
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    // Has had a component that shapes an interface; stays set when it goes, which costs no more than a
    // copy made again.
    bool _inInterface = false;
};

// Destroys the object (with its children) or the component at the end of the frame.
void Destroy(GameObject& object);
void Destroy(Component& component);

// The component as a T, or null: dynamic_cast, asked once per class of component. A dynamic_cast compares
// type names all the way up the hierarchy, and the game asks for components every frame; whether a class
// is a T, and where its T lies in it, never changes.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        static constexpr std::ptrdiff_t notA = PTRDIFF_MIN;
        static std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
        // The classes asked about lately, by the address of their type record, in front of the map: an
        // object's few components are asked about over and over.
        struct Recent {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = notA;
        };
        static Recent recent[64];
        const std::type_info* type = &typeid(*component);
        Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
        if (slot.type != type) {
            auto found = offsets.find(type);
            if (found == offsets.end()) {
                T* typed = dynamic_cast<T*>(component);
                const std::ptrdiff_t offset = typed == nullptr ? notA
                                                               : reinterpret_cast<const char*>(typed) -
                                                                     reinterpret_cast<const char*>(component);
                found = offsets.emplace(type, offset).first;
            }
            slot = {type, found->second};
        }
        if (slot.offset == notA) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + slot.offset);
    }
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    // The frame loop calls only the per-frame callbacks a class overrides.
    unsigned callbacks = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) callbacks |= 1;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) callbacks |= 2;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) callbacks |= 4;
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component), callbacks);
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components) {
        if (c->destroyRequested()) continue;
        if (auto* typed = ComponentAs<T>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : _components) {
        if (c->destroyRequested()) continue;
        if (auto* typed = ComponentAs<T>(c.get())) result.push_back(typed);
    }
    return result;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : _transform.children()) {
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    CollectInChildren(includeInactive, result);
    return result;
}

// Into one list: a list per level, copied up, cost more than the walk.
template <class T>
void GameObject::CollectInChildren(bool includeInactive, std::vector<T*>& result) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components) {
        if (c->destroyRequested()) continue;
        if (auto* typed = ComponentAs<T>(c.get())) result.push_back(typed);
    }
    for (Transform* child : _transform.children())
        child->gameObject().CollectInChildren(includeInactive, result);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &_transform; t != nullptr; t = t->parent()) {
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
