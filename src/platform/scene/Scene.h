#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Ref.h"

class Component;
class Container;
class GameObject;

// The objects of one loaded scene, and the lifecycle bookkeeping the frame loop walks: for each per-frame
// callback the components whose class has it, in creation order (most components have none, and a frame
// visits only those that do), those waiting for Start, and those waiting to be destroyed at the end of the
// frame. Objects and components know their place in the lists, so a destroy leaves a hole in constant
// time and the holes are closed once they are half of a list: destroying costs what is destroyed, not the
// scene.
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
    // Components the frame loop visits for Update, LateUpdate or FixedUpdate (one of Component's callback
    // bits), live or waiting for their Start.
    size_t callbackListSize(unsigned callback) const;
    // Grows whenever an object or a component is added or an object moves in the hierarchy: what looked
    // for something by name or class may cache its finding for as long as this stays the same.
    uint64_t structureVersion() const { return _structureVersion; }
    // Grows with those changes of the structure that reach an object of an interface tree (see
    // Component::shapesInterface): a component added to one, or a move of a subtree that holds one. The
    // world's objects come, go and move under their parents all through play, the interface's seldom.
    uint64_t interfaceVersion() const { return _interfaceVersion; }
    // Unique among the scenes of the process: a new scene may be made where an unloaded one was.
    uint64_t serial() const { return _serial; }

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
    friend class Transform;

    // The components of one callback, in creation order, null where one was destroyed. Beside each, whether
    // it is started and enabled on an active object: most of a scene waits hidden at any time, and a frame
    // passes over it without touching the components themselves.
    struct CallbackList {
        std::vector<Component*> members;
        std::vector<uint8_t> live;
        size_t holes = 0;
    };

    void Register(Component* component);
    // Called whenever a component is started, enabled or disabled, or goes.
    void RefreshLive(const Component& component);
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
    CallbackList _callbackLists[3];  // Update, LateUpdate, FixedUpdate: bit i of Component's callbacks
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Component*> _constructed;
    // Refs: an earlier destroy in the same sweep may already have taken them with their parent.
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    Container* _container = nullptr;
    int _constructionDepth = 0;
    int _iterating = 0;
    size_t _objectHoles = 0;
    uint64_t _structureVersion = 0;
    uint64_t _interfaceVersion = 0;
    uint64_t _serial;
    static inline uint64_t _scenesMade = 0;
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
