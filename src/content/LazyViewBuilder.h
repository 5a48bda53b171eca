#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class GameObject;

// Fills a view of a tooth the first time the tooth shows it. Views made of hundreds of physics
// fragments are built for the few teeth that need them, not for all 28 of every spawned set.
class LazyViewBuilder : public Component {
public:
    // Builds under the view; run once, inside a construction, so what it adds is injected and woken together.
    std::function<void(GameObject& view)> build;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void ReleasePhysics();

    // A teeth set shows its issues' views while it is built and hides them again in the same frame, when
    // it moves into the face that waits hidden for the stage's start. The built fragments' bodies and
    // colliders stay switched off until the view shows again, or is still shown when the frame's starts
    // run, so that they are not put into the physics world and taken out again for nothing. Shown again,
    // they join the world as the view's children wake, in the order they always did.
    std::vector<Ref<Component>> _heldPhysics;
    // The enabling that follows the build itself holds on to them.
    bool _enablingAfterBuild = false;
};
