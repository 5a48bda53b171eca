#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/core/Routine.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;

// A slot's tick, shown once as many tasks are done as come before it and its own. From the sixth stage on,
// the slot whose tick has just turned on asks for an interstitial a moment later, unless it was the
// stage's last task. Needs an Image (the tick) on its object.
class TaskIconFinished : public Component {
public:
    static constexpr const char* adPlacement = "game_win";
    static constexpr float adDelay = 1.6f;

    int taskOrder = -1;
    bool showTaskAds = false;

    void Awake() override;
    void OnDestroy() override;

    bool tickShown() const;

private:
    void OnCleaningStageChanged(ToothIssueDefinition previous, int count);
    Routine ShowAdAfterDelay();

    Ref<Image> _targetImage;
    int _finishedTasksAmount = 0;
    std::vector<Subscription> _subscriptions;
};
