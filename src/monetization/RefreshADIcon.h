#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"

// A small video icon on a rewarded button, shown exactly when the publisher's icon switch says so.
class RefreshADIcon : public Component {
public:
    void Awake() override;
    void Start() override;

    void Refresh();

private:
    std::vector<Subscription> _subscriptions;
};
