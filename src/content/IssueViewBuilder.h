#pragma once

#include <functional>

#include "platform/scene/Component.h"

class GameObject;

// Fills a tooth's issue view the first time the tooth shows it. Views made of hundreds of physics
// fragments are built for the few teeth that carry their issue, not for all 28 of every spawned set.
class IssueViewBuilder : public Component {
public:
    // Builds under the view; run once, inside a construction, so what it adds is injected and woken together.
    std::function<void(GameObject& view)> build;

    void Awake() override;
};
