#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Ref.h"

class Component;
class Container;
class GameObject;

// The objects of one loaded scene, and the lifecycle bookkeeping the frame loop walks: components in
// creation order, those waiting for Start, and those waiting to be destroyed at the end of the frame.
// Objects and components know their place in the lists, so a destroy leaves a hole in constant time and
// the holes are closed once they are half of a list: destroying costs what is destroyed, not the scene.
class Scene {
public:
    explicit Scene(std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return _name; }

    GameObject& CreateGameObject(std::string name, class Transform* parent = nullptr);
    std::vector<GameObject*> rootObjects() const;
    // The first active object with this name, searching the whole scene.
    GameObject* Find(std::string_view name) const;
    size_t objectCount() const { return _objects.size() - _objectHoles; }

    // The bindings of the scene's context, once it has installed them.
    Container* container() const { return _container; }
    void SetContainer(Container* container) { _container = container; }

    // While a construction is open (a scene being built, a template being instantiated), new components
    // wait: when the outermost construction closes they are injected, then woken in creation order.
    void BeginConstruction();
    void EndConstruction();
    bool constructing() const { return _constructionDepth > 0; }

    // Destroy() lands here: the object or component goes at the end of the frame.
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);

    // Frame loop.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDestroys();
    void DestroyAll();

private:
    friend class GameObject;
    friend class Component;
    friend class Lifecycle;

    void Register(Component* component);
    void QueueStart(Component* component);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void Forget(Component* component);
    void RemoveObject(GameObject* object);
    void Compact();

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;  // creation order, null where one was destroyed
    std::vector<Component*> _components;                // creation order, null where one was destroyed
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Component*> _constructed;
    // Refs: an earlier destroy in the same sweep may already have taken them with their parent.
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    Container* _container = nullptr;
    int _constructionDepth = 0;
    int _iterating = 0;
    size_t _objectHoles = 0;
    size_t _componentHoles = 0;
};

// Opens a construction on the active scene for as long as it lives.
class ConstructionScope {
public:
    explicit ConstructionScope(Scene& scene) : _scene(scene) { _scene.BeginConstruction(); }
    ~ConstructionScope() { _scene.EndConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    Scene& _scene;
};
