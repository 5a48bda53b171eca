#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

struct FeaturesListConfig;

// The place where local notifications would be scheduled; for now it only announces, once, that their
// status is known.
class LocalNotificationsController : public Component {
public:
    static inline Event<> OnNotificationsStatusChange{
        "LocalNotificationsController.OnNotificationsStatusChange"};

    const FeaturesListConfig* featuresConfig = nullptr;

    void Inject(Container& container) override;
    void Start() override;
};
