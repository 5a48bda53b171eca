#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class Image;
class Sprite;

// The options switch of the music: a press asks the controller to switch, and the switch shows what the
// controller then announces, so it never shows a state the controller is not in.
class MusicEnabledToggle : public Component {
public:
    static inline Event<> MusicToggle{"MusicEnabledToggle.MusicToggle"};

    Ref<Image> image;
    const Sprite* activeSprite = nullptr;
    const Sprite* inactiveSprite = nullptr;

    void Awake() override;

    bool currentlyActive() const { return _currentlyActive; }

private:
    void Show(bool active);

    Ref<Button> _button;
    bool _currentlyActive = true;
    std::vector<Subscription> _subscriptions;
};
