#include "content/LazyViewBuilder.h"

#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

void LazyViewBuilder::Awake() {
    if (!build) return;
    // Dropped before it runs: the builder may own the only references to what it builds from.
    const std::function<void(GameObject&)> run = std::move(build);
    build = nullptr;
    ConstructionScope construction(gameObject().scene());
    run(gameObject());
}
