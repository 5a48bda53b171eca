#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class Image;
class Sprite;

// The options toggle that allows or stops the game's notifications. It only keeps the player's choice:
// the game schedules no notification itself.
class NotificationsEnabledToggle : public Component {
public:
    static constexpr const char* _notificationsPrefsKey = "NotificationsEnabled";
    static inline Event<bool> NotificationsToggled{"NotificationsEnabledToggle.NotificationsToggled"};

    Ref<Image> image;
    const Sprite* activeSprite = nullptr;
    const Sprite* inactiveSprite = nullptr;

    void Awake() override;
    void Start() override;

    // The platform's answer to the notification permission request: a refusal turns the switch off.
    void OnAuthorizationStatusChanged(bool authorizationGranted);

    bool currentlyActive() const { return _currentlyActive; }

private:
    void OnClick();
    void ShowState();
    void Store();

    Ref<Button> _button;
    bool _currentlyActive = true;
    std::vector<Subscription> _subscriptions;
};
