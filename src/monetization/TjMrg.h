#pragma once

#include <string>
#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"

struct StageConfig;

// Reports the stages to the publisher's statistics: each start, each finish with the gold it earned, each
// failure, and the two custom events of entering the menu and a level. The only analytics that leave the
// device.
class TjMrg : public Component {
public:
    static constexpr const char* enter_main = "enter_main";
    static constexpr const char* enter_level = "enter_level";

    // The gold stored when the current stage started.
    int curAmount = 0;

    void Awake() override;

private:
    void OnStageSpawnRequested();
    void OnStageStarted(int stage);
    void OnStageFinished(int stage, bool success);

    std::vector<Subscription> _subscriptions;
};
