#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class ZorPushItem;

// Drives one cross-promotion slot through the stage loop: shown when a stage is spawned, closed when it
// starts.
class PushItemButton : public Component {
public:
    Ref<ZorPushItem> zorPushItem;

    void Awake() override;

    void Show();
    void Hide();

private:
    std::vector<Subscription> _subscriptions;
};
