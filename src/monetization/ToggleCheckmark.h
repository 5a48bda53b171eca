#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Graphic;
class Toggle;

// The tick of a toggle: its graphic is drawn exactly while the toggle above it is on.
class ToggleCheckmark : public Component {
public:
    void Awake() override;
    void Start() override;

private:
    void Show(bool on);

    Ref<Toggle> _toggle;
    Ref<Graphic> _graphic;
    std::vector<Subscription> _subscriptions;
};
