#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class RectTransform;

// The button that wipes the engraving and lets the player start over; it slides in with the first gem of a
// stage and stays until the next stage.
class EngravingButtonReset : public Component {
public:
    static inline Event<> EngravingResetRequested{"EngravingButtonReset.EngravingResetRequested"};

    static constexpr float _showingPosition = 125;
    static constexpr float _hidingPosition = -125;

    void Awake() override;
    void Update() override;

    bool isShowing() const { return _isShowing; }

private:
    Ref<RectTransform> _transformCached;
    Ref<Button> _button;
    bool _isShowing = false;
    std::vector<Subscription> _subscriptions;
};
