#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class CanvasGroup;

// Holds the accept and reset buttons, shown and touchable only during the engraving stage.
class EngravingButtonsPanel : public Component {
public:
    void Awake() override;
    void Update() override;

    bool showing() const { return _showing; }

private:
    Ref<CanvasGroup> _canvasGroup;
    bool _showing = false;
    std::vector<Subscription> _subscriptions;
};
