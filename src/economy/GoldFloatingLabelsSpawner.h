#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

struct Template;

// The layer that launches a floating label with each payment, from where the tool last was: its frame
// is about 1000 x 800 canvas units and its labels count from its bottom right corner.
class GoldFloatingLabelsSpawner : public Component {
public:
    // Builds a GoldFloatingLabel; not owned.
    const Template* labelTemplate = nullptr;

    void Awake() override;

    // The tool's last normalized position, (0, 0) until it first reports.
    Vector2 toolPosition() const { return _toolPosition; }

private:
    void Spawn(int amount);

    Vector2 _toolPosition;
    std::vector<Subscription> _subscriptions;
};
