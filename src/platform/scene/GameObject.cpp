/*
 * Ties a scene object's active state to the lifecycle of its components. An object is active in
 * the hierarchy when its own flag is set and its parent, if it has one, is active there too; a
 * change runs through its components first, then its children. Attaching a component registers it
 * with the scene and then wakes it, unless a construction is open or the object is inactive.
 * Destroy only passes a request to the scene.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/events/TraceValue.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneSlots.h"

GameObject::GameObject(std::string objectName, Scene& scene)
    : name(std::move(objectName)), _transform(*this), _scene(&scene), _slot(SceneSlots::Acquire()) {}

GameObject::~GameObject() {
    // The components go first: their destructors still see their object.
    _components.clear();
    SceneSlots::Release(_slot);
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Scene* scene = parent != nullptr ? &parent->gameObject().scene() : SceneManager::activeScene();
    MOLAR_ASSERT(scene != nullptr, "GameObject::Create with no active scene");
    return scene->CreateGameObject(std::move(name), parent);
}

void GameObject::Attach(std::unique_ptr<Component> component, unsigned callbacks) {
    Component* c = component.get();
    c->_gameObject = this;
    c->_callbacks = callbacks;
    c->_slot = SceneSlots::Acquire();
    _components.push_back(std::move(component));
    _scene->Register(c);
    // During a construction the component is listed instead of woken, so it does not wake while
    // its siblings are still being added.
    if (_scene->constructing()) {
        c->_pendingConstruction = true;
        _scene->_constructed.push_back(c);
    } else if (_activeInHierarchy) {
        Lifecycle::Wake(*c);
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Transform* parent = _transform.parent();
    // No parent counts as active. Under an inactive parent the result stays false, so changing the
    // flag runs no callbacks.
    PropagateActivation(parent == nullptr || parent->gameObject().activeInHierarchy());
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    Transform* parent = _transform.parent();
    PropagateActivation(parent == nullptr || parent->gameObject().activeInHierarchy());
    // Index loop: a callback may add components.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (c.awoken() && !c.destroyRequested()) c.OnTransformParentChanged();
    }
}

void GameObject::PropagateActivation(bool parentActive) {
    const bool now = _activeSelf && parentActive;
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (now) {
            Lifecycle::Wake(c);
        } else {
            Lifecycle::Sleep(c);
        }
        // For example, an Awake that calls SetActive(false) has already run Sleep over the
        // components in the nested call; going on would wake the rest.
        if (_activeInHierarchy != now) return;  // a callback flipped this object again; it has handled it
    }
    for (size_t i = 0; i < _transform.children().size(); ++i) {
        // Passes the current state, not `now`, because a child's callback may have changed this
        // object meanwhile.
        _transform.children()[i]->gameObject().PropagateActivation(_activeInHierarchy);
    }
}

void GameObject::RemoveComponent(Component* component) {
    // Erasing the owning pointer destroys the component at once.
    std::erase_if(_components, [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
}

void Destroy(GameObject& object) { object.scene().RequestDestroy(object); }

void Destroy(Component& component) { component.gameObject().scene().RequestDestroy(component); }

void GameObject::WriteTrace(std::string& out) const { WriteTraceString(out, name); }
