#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

class RectTransform;

// The button that accepts the engraving drawn so far: it slides in with the first gem of a stage and
// breathes to draw the eye.
class EngravingButtonAccept : public Component {
public:
    static inline Event<> EngravingAcceptRequested{"EngravingButtonAccept.EngravingAcceptRequested"};
    static inline Event<Button*> EngravingAcceptShown{"EngravingButtonAccept.EngravingAcceptShown"};

    static constexpr float _showingPosition = -125;
    static constexpr float _hidingPosition = 125;
    static constexpr float _breatkingAmplitude = 0.075f;
    static constexpr float _breatkingFrequency = 3;

    void Awake() override;
    void Update() override;

    bool isShowing() const { return _isShowing; }

private:
    Ref<RectTransform> _transformCached;
    Ref<Button> _button;
    bool _isShowing = false;
    std::vector<Subscription> _subscriptions;
};
