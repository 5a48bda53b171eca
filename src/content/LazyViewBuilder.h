#pragma once

#include <functional>

#include "platform/scene/Component.h"

class GameObject;

// Fills a view of a tooth the first time the tooth shows it. Views made of hundreds of physics
// fragments are built for the few teeth that need them, not for all 28 of every spawned set.
class LazyViewBuilder : public Component {
public:
    // Builds under the view; run once, inside a construction, so what it adds is injected and woken together.
    std::function<void(GameObject& view)> build;

    void Awake() override;
};
