#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class GameObject;

// One decoration of the studio, shown or hidden by the upgrades that name its id. An upgrade bought in
// this run shows at the next stage request, when its window opens; those bought before apply at once.
class StudioUpgradeSpriteController : public Component {
public:
    int id = 0;
    // What the decoration looks like; its own object's first child when not set.
    Ref<GameObject> _sprite;

    void Awake() override;

    bool isVisible() const { return _isVisible; }

private:
    bool Applies(int unlockSpriteId, int lockSpriteId);
    void Apply();

    bool _isVisible = false;
    std::vector<Subscription> _subscriptions;
};
