#include "content/LazyViewBuilder.h"

#include <utility>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

void LazyViewBuilder::Awake() {
    if (!build) return;
    // Dropped before it runs: the builder may own the only references to what it builds from.
    const std::function<void(GameObject&)> run = std::move(build);
    build = nullptr;
    ConstructionScope construction(gameObject().scene());
    run(gameObject());
    // Switched off before the construction closes, so that they wake without entering the world.
    for (Rigidbody* body : gameObject().GetComponentsInChildren<Rigidbody>(true)) {
        if (!body->enabled()) continue;
        body->SetEnabled(false);
        _heldPhysics.emplace_back(body);
        for (const auto& component : body->gameObject().components()) {
            Collider* collider = ComponentAs<Collider>(component.get());
            if (collider == nullptr || !collider->enabled()) continue;
            collider->SetEnabled(false);
            _heldPhysics.emplace_back(collider);
        }
    }
    _enablingAfterBuild = !_heldPhysics.empty();
}

void LazyViewBuilder::OnEnable() {
    if (_enablingAfterBuild) {
        _enablingAfterBuild = false;
        return;
    }
    ReleasePhysics();
}

void LazyViewBuilder::Start() {
    ReleasePhysics();
}

void LazyViewBuilder::ReleasePhysics() {
    _enablingAfterBuild = false;
    std::vector<Ref<Component>> held;
    held.swap(_heldPhysics);
    for (const Ref<Component>& component : held) {
        if (component == nullptr) continue;
        // A piece that broke off while held (its body let go) had its collider switched off by its own
        // code, which found it off already: it stays off.
        if (auto* collider = ComponentAs<Collider>(component.get())) {
            const Rigidbody* body = collider->GetComponent<Rigidbody>();
            if (body != nullptr && !body->isKinematic) continue;
        }
        component->SetEnabled(true);
    }
}
