#pragma once

#include <functional>
#include <string>

#include "platform/core/Routine.h"
#include "platform/scene/SlotId.h"

class Container;
class GameObject;
class Transform;
class Collider;

// A behaviour attached to a scene object, with the engine's lifecycle: Awake when it first becomes active
// in the hierarchy, OnEnable/OnDisable, Start once before its first Update, the per-frame and fixed-step
// callbacks, and OnDestroy. Routines and delayed calls belong to it and stop with it.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Whether it makes its object part of an interface tree (a rect, a canvas): the copies of those trees
    // are kept through the many changes of a frame that reach no such object.
    virtual bool shapesInterface() const { return false; }

    // Receives the scene container's bindings before Awake.
    virtual void Inject(Container& container) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // After the object was put under another parent (or none).
    virtual void OnTransformParentChanged() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    RoutineId Invoke(float delay, std::function<void()> call);
    void CancelInvoke();

    // The trace names a component by its object.
    void WriteTrace(std::string& out) const;

    bool awoken() const { return _awoken; }
    bool started() const { return _started; }
    bool destroyRequested() const { return _destroyRequested; }
    unsigned callbacks() const { return _callbacks; }
    // Where a Ref finds it; null until it is attached to an object.
    SlotId slot() const { return _slot; }

protected:
    // An Update with nothing to do until the component itself has something again: the frame loop passes
    // over it meanwhile, and takes it up again, in its place, once woken. Most of a scene's effects and
    // pieces sit idle most of the time.
    void SetUpdateAsleep(bool asleep);

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class Lifecycle;

    enum Callbacks : unsigned { HasUpdate = 1, HasLateUpdate = 2, HasFixedUpdate = 4 };
    static constexpr int callbackKinds = 3;

    GameObject* _gameObject = nullptr;
    SlotId _slot;
    uint32_t _callbackIndex[callbackKinds] = {};  // its place in the scene's list of each callback it has
    unsigned _callbacks = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableNotified = false;  // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _startQueued = false;
    bool _destroyRequested = false;
    bool _destroyed = false;
    bool _pendingConstruction = false;  // created inside a construction that has not closed yet
    bool _updateAsleep = false;
};
