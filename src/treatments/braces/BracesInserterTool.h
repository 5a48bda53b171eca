#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Collider;
class GameObject;
class ToolMover;
class Transform;
struct BracesConfig;

// The braces inserter's reload: each attached bracket sends the tool on a swing out and back, with its
// movement locked and its contact off, and a new bracket shows on it from halfway. The contact comes back
// only if the tool is still working then: a finger lifted during the swing leaves the tool off, so it does
// not go on touching the teeth, and stressing the client, on its own.
class BracesInserterTool : public Component {
public:
    // The bracket the tool carries, the part that swings, and the tool's contact volume.
    Ref<GameObject> attachementBaseObject;
    Ref<Transform> toolTransform;
    Ref<Collider> workingCollider;

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;

    bool swapping() const { return _swapping; }
    float swapAnimationTimer() const { return _swapAnimationTimer; }
    Vector3 startingPosition() const { return _startingPosition; }

private:
    void OnAttached();
    void OnToolActivated(bool activated);
    const BracesConfig* Config();

    const BracesConfig* _config = nullptr;
    Vector3 _startingPosition;
    Ref<ToolMover> _parentToolMover;
    float _swapAnimationTimer = 0;
    bool _swapping = false;
    // Whether the tools controller has the tool working, which decides the contact once the swing is over.
    bool _toolActivated = false;
    std::vector<Subscription> _subscriptions;
};
