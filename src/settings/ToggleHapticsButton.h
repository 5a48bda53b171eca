#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class Image;
class Sprite;

// The options button that turns vibration feedback on and off. It keeps the choice itself and tells the
// haptic feedback controller.
class ToggleHapticsButton : public Component {
public:
    static inline Event<bool> HapticsToggled{"ToggleHapticsButton.HapticsToggled"};

    static constexpr const char* prefsKey = "HapticsEnabled";

    Ref<Image> image;
    const Sprite* activeSprite = nullptr;
    const Sprite* inactiveSprite = nullptr;

    void Awake() override;

    bool currentlyActive() const { return _currentlyActive; }

private:
    void OnClick();
    void ShowState();

    Ref<Button> _button;
    bool _currentlyActive = false;
    std::vector<Subscription> _subscriptions;
};
