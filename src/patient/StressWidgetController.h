#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class CanvasGroup;

// The stress widget on the heads-up display: invisible on stages without stress, it grows in a moment
// after the stage starts. Needs a CanvasGroup on its object.
class StressWidgetController : public Component {
public:
    static constexpr float growRate = 5.0f;
    static constexpr float growDelay = 0.75f;

    void Awake() override;
    void Update() override;

private:
    Ref<CanvasGroup> _canvasGroup;
    float _delayTimer = 0.5f;
    bool _canGrow = false;
    std::vector<Subscription> _subscriptions;
};
