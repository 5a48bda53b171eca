/*
 * Keeps the notification choice in the prefs and shows it as one of two sprites. Awake connects
 * the button, Start loads the stored choice, and a click flips, stores, shows and announces it, in
 * that order.
 */
#include "settings/NotificationsEnabledToggle.h"

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void NotificationsEnabledToggle::Awake() {
    _button = GetComponent<Button>();
    Button* button = _button;
    if (button == nullptr) {
        Log::Error("NotificationsEnabledToggle " + name() + ": no Button on its object");
        return;
    }
    _subscriptions.push_back(button->onClick.Subscribe([this] { OnClick(); }));
}

void NotificationsEnabledToggle::Start() {
    // With nothing stored yet the switch starts on.
    _currentlyActive = Prefs::GetInt(_notificationsPrefsKey, 1) == 1;
    ShowState();
    NotificationsToggled.Raise(_currentlyActive);
}

void NotificationsEnabledToggle::OnClick() {
    _currentlyActive = !_currentlyActive;
    Store();
    ShowState();
    NotificationsToggled.Raise(_currentlyActive);
}

void NotificationsEnabledToggle::OnAuthorizationStatusChanged(bool authorizationGranted) {
    // A grant leaves the choice as it is, so a player who switched notifications off does not get
    // them back through the permission answer.
    if (!authorizationGranted) _currentlyActive = false;
    Store();
    ShowState();
}

void NotificationsEnabledToggle::ShowState() {
    if (Image* shown = image) shown->SetSprite(_currentlyActive ? activeSprite : inactiveSprite);
}

void NotificationsEnabledToggle::Store() {
    Prefs::SetInt(_notificationsPrefsKey, _currentlyActive ? 1 : 0);
}
