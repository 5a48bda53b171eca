/*
 * Takes components from construction to destruction. Closing the outermost construction injects
 * and wakes what was built; a queue then hands out starts, and the three update passes walk
 * per-callback arrays, skipping entries whose live flag is 0. Destroy requests only set a flag and
 * join a queue, which ProcessDestroys drains in rounds. The arrays and the index stored in each
 * component or object have to agree, so a removal writes null in place, and Compact, which shifts
 * entries, renumbers the survivors.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/core/RoutineScheduler.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneContext.h"

// Counting before use gives the first scene serial 1, so 0 stays free.
Scene::Scene(std::string name) : _name(std::move(name)), _serial(++_scenesMade) {}

Scene::~Scene() { DestroyAll(); }

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name), *this);
    GameObject& ref = *object;
    ++_structureVersion;
    // The size before the push is the slot the object is about to take. RemoveObject finds it by
    // this index, and Compact rewrites it.
    ref._sceneIndex = static_cast<uint32_t>(_objects.size());
    _objects.push_back(std::move(object));
    if (parent != nullptr) ref.transform().SetParent(parent, false);
    return ref;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : _objects) {
        if (object != nullptr && object->transform().parent() == nullptr) roots.push_back(object.get());
    }
    return roots;
}

// Walks in creation order, so of two objects sharing a name the older wins. An object stops being
// found as soon as its destroy is requested, though it exists until the queue is processed.
GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : _objects) {
        if (object != nullptr && object->name == name && object->activeInHierarchy() && !object->destroyRequested()) return object.get();
    }
    return nullptr;
}

// Each set bit of the callback mask enters the component in one list: a mask of 5 means lists 0
// and 2. The position is kept in the component, so later changes need no search.
void Scene::Register(Component* component) {
    ++_structureVersion;
    GameObject& object = *component->_gameObject;
    // The mark stays on the object, so a plain component added to it later raises the interface
    // version too.
    if (component->shapesInterface()) object._inInterface = true;
    if (object._inInterface) ++_interfaceVersion;
    for (int kind = 0; kind < Component::callbackKinds; ++kind) {
        if ((component->_callbacks & (1u << kind)) == 0) continue;
        std::vector<Component*>& members = _callbackLists[kind].members;
        component->_callbackIndex[kind] = static_cast<uint32_t>(members.size());
        members.push_back(component);
        _callbackLists[kind].live.push_back(0);
    }
    RefreshLive(*component);
}

void Scene::RefreshLive(const Component& component) {
    const bool live = component._started && component._enableNotified && !component._destroyed;
    for (int kind = 0; kind < Component::callbackKinds; ++kind) {
        if ((component._callbacks & (1u << kind)) == 0) continue;
        CallbackList& list = _callbackLists[kind];
        const uint32_t index = component._callbackIndex[kind];
        // Sleep bears on list 0 alone; the LateUpdate and FixedUpdate entries ignore it.
        const bool asleep = kind == 0 && component._updateAsleep;
        // Forget leaves null at the stored index, so the entry is changed only if it still holds
        // this component.
        if (index < list.members.size() && list.members[index] == &component) list.live[index] = live && !asleep ? 1 : 0;
    }
}

// Expects exactly one bit: 4 gives list 2, while a combination such as 3 matches no list and gives
// 0.
size_t Scene::callbackListSize(unsigned callback) const {
    for (int kind = 0; kind < Component::callbackKinds; ++kind) {
        if (callback == (1u << kind)) return _callbackLists[kind].members.size() - _callbackLists[kind].holes;
    }
    return 0;
}

void Scene::QueueStart(Component* component) {
    if (component->_startQueued) return;
    component->_startQueued = true;
    _pendingStart.emplace_back(component);
}

void Scene::QueueDestroy(GameObject* object) { _destroyObjects.emplace_back(object); }
void Scene::QueueDestroy(Component* component) { _destroyComponents.emplace_back(component); }

void Scene::RequestDestroy(GameObject& object) {
    // A repeated request would otherwise queue the object twice.
    if (object._destroyRequested) return;
    object._destroyRequested = true;
    QueueDestroy(&object);
}

void Scene::RequestDestroy(Component& component) {
    if (component._destroyRequested) return;
    component._destroyRequested = true;
    QueueDestroy(&component);
}

void Scene::BeginConstruction() { ++_constructionDepth; }

void Scene::EndConstruction() {
    // Nested constructions only count down: from depth 2 an inner close leaves 1 and returns, and
    // its components wait for the outer one.
    if (--_constructionDepth > 0) return;
    std::vector<Component*> constructed;
    // Emptied before any installer, Inject or wake runs, so a construction opened by one of them
    // collects into a fresh list.
    constructed.swap(_constructed);
    // Installers run before the first Inject, so that bindings exist when components ask for them.
    // The first context found wins, and a container already set is kept.
    if (_container == nullptr) {
        for (Component* c : constructed) {
            if (auto* context = dynamic_cast<SceneContext*>(c)) {
                context->InstallBindings();
                _container = &context->container();
                break;
            }
        }
    }
    if (_container != nullptr) {
        for (Component* c : constructed) {
            if (!c->_destroyed) c->Inject(*_container);
        }
    }
    // Injection is finished for all of them before the first one wakes. Components on inactive
    // objects are not woken here.
    for (Component* c : constructed) c->_pendingConstruction = false;
    for (Component* c : constructed) {
        if (!c->_destroyed && c->gameObject().activeInHierarchy()) Lifecycle::Wake(*c);
    }
}

void Scene::RunPendingStarts() {
    // The size is read again each round, so a component queued by another's Start is started in
    // this same pass. Indexing also survives the vector growing.
    for (size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i].get();
        if (c == nullptr) continue;
        // Cleared before the checks: a component disabled while waiting is dropped here and can be
        // queued again.
        c->_startQueued = false;
        if (c->_started || !c->_enableNotified || c->_destroyed) continue;
        // Marked before the call, so a Start that leads back to QueueStart does not run twice.
        c->_started = true;
        RefreshLive(*c);
        c->Start();
    }
    _pendingStart.clear();
}

namespace {

// Components added by a callback wait for the next frame, as they wait for their Start anyway; the list
// is indexed, not iterated, since they are appended to it meanwhile.
template <class List, class F>
void ForEachLive(const List& list, F&& call) {
    const size_t count = list.members.size();
    for (size_t i = 0; i < count; ++i) {
        if (list.live[i] != 0) call(*list.members[i]);
    }
}

}  // namespace

void Scene::RunFixedUpdate() {
    // While this is above zero Compact does nothing, so indexes hold still even if a callback
    // processes destroys.
    ++_iterating;
    ForEachLive(_callbackLists[2], [](Component& c) { c.FixedUpdate(); });
    --_iterating;
}

void Scene::RunUpdate() {
    ++_iterating;
    ForEachLive(_callbackLists[0], [](Component& c) { c.Update(); });
    --_iterating;
}

void Scene::RunLateUpdate() {
    ++_iterating;
    ForEachLive(_callbackLists[1], [](Component& c) { c.LateUpdate(); });
    --_iterating;
}

void Scene::Forget(Component* component) {
    component->_destroyed = true;
    RoutineScheduler::StopAll(component);
    for (int kind = 0; kind < Component::callbackKinds; ++kind) {
        if ((component->_callbacks & (1u << kind)) == 0) continue;
        CallbackList& list = _callbackLists[kind];
        Component*& place = list.members[component->_callbackIndex[kind]];
        // A second call for the same component finds null here and does not count the hole twice.
        if (place == component) {
            place = nullptr;
            list.live[component->_callbackIndex[kind]] = 0;
            ++list.holes;
        }
    }
}

void Scene::RemoveObject(GameObject* object) {
    std::unique_ptr<GameObject>& place = _objects[object->_sceneIndex];
    if (place.get() != object) return;
    std::unique_ptr<GameObject> doomed = std::move(place);
    ++_objectHoles;
    // DestroyNow removes descendants first, so these pointers may dangle and are dropped before
    // the destructor runs at the end of this function.
    doomed->_transform._children.clear();
}

void Scene::DestroyComponentNow(Component* component) {
    if (component->_destroyed) return;
    Lifecycle::Sleep(*component);
    if (component->_awoken) component->OnDestroy();
    // Forget still reads the component, so it comes before the object is told to remove it.
    Forget(component);
    component->gameObject().RemoveComponent(component);
}

namespace {

// Parents come before their children: a with children b and c, b holding d, gives a, b, d, c.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) CollectSubtree(child->gameObject(), out);
}

}  // namespace

// Works in passes over the whole subtree: everything sleeps, then the awoken get OnDestroy, and
// only then are entries forgotten and objects freed. An OnDestroy can therefore still reach the
// other objects of the subtree.
void Scene::DestroyNow(GameObject* object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(*object, subtree);
    for (GameObject* o : subtree) {
        for (auto& c : o->_components) Lifecycle::Sleep(*c);
    }
    for (GameObject* o : subtree) {
        // Indexed against a fresh size, since OnDestroy may add components to this object.
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component* c = o->_components[i].get();
            if (c->_awoken && !c->_destroyed) c->OnDestroy();
        }
    }
    for (GameObject* o : subtree) {
        for (auto& c : o->_components) Forget(c.get());
        o->_destroyRequested = true;
    }
    // A surviving parent would otherwise keep a pointer to a freed transform.
    object->transform().DetachFromParent();
    // Children first, so that no transform outlives the object it points at.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) RemoveObject(*it);
}

void Scene::ProcessDestroys() {
    // OnDestroy may destroy more; run until nothing is left.
    while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
        // The swap takes one round of requests; what an OnDestroy queues lands in the emptied list
        // for the next round.
        std::vector<Ref<Component>> components;
        components.swap(_destroyComponents);
        for (const Ref<Component>& c : components) {
            if (c != nullptr) DestroyComponentNow(c);
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(_destroyObjects);
        for (const Ref<GameObject>& o : objects) {
            if (o != nullptr) DestroyNow(o);
        }
    }
    Compact();
}

void Scene::Compact() {
    if (_iterating > 0) return;
    // Closing the holes walks the whole list, so it waits until they are half of it: each destroy pays a
    // constant share.
    for (int kind = 0; kind < Component::callbackKinds; ++kind) {
        CallbackList& list = _callbackLists[kind];
        // With 10 entries, 4 holes give 8 and the list is left alone; a fifth gives 10 and it is
        // closed up.
        if (list.holes == 0 || list.holes * 2 < list.members.size()) continue;
        std::erase(list.members, nullptr);
        list.live.assign(list.members.size(), 0);
        for (size_t i = 0; i < list.members.size(); ++i) {
            Component* c = list.members[i];
            c->_callbackIndex[kind] = static_cast<uint32_t>(i);
            list.live[i] = c->_started && c->_enableNotified && !c->_destroyed ? 1 : 0;
        }
        list.holes = 0;
    }
    if (_objectHoles > 0 && _objectHoles * 2 >= _objects.size()) {
        std::erase(_objects, nullptr);
        for (size_t i = 0; i < _objects.size(); ++i) _objects[i]->_sceneIndex = static_cast<uint32_t>(i);
        _objectHoles = 0;
    }
}

void Scene::DestroyAll() {
    // Queued requests can go, because whatever they name belongs to a tree under one of the roots
    // queued next.
    _destroyObjects.clear();
    _destroyComponents.clear();
    for (GameObject* root : rootObjects()) {
        // Pushed directly, since RequestDestroy would skip a root whose flag is already up.
        root->_destroyRequested = true;
        _destroyObjects.push_back(root);
    }
    ProcessDestroys();
    _objects.clear();
    for (CallbackList& list : _callbackLists) list = {};
    _pendingStart.clear();
    _objectHoles = 0;
    _container = nullptr;
}
