#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"

class ZorPushItem;

// Drives one cross-promotion slot through the stage loop: shown when a stage is spawned, closed when it
// starts.
class PushItemButton : public Component {
public:
    ZorPushItem* zorPushItem = nullptr;

    void Awake() override;

    void Show();
    void Hide();

private:
    std::vector<Subscription> _subscriptions;
};
