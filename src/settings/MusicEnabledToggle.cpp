/*
 * Links the music switch to the controller through two events. A press raises MusicToggle and
 * changes nothing here; the sprite changes when MusicEnabled comes back with the new state.
 */
#include "settings/MusicEnabledToggle.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "settings/MusicController.h"

void MusicEnabledToggle::Awake() {
    // Subscribed before the button is looked up, so an object without a Button still shows the
    // state.
    _subscriptions.push_back(
        MusicController::MusicEnabled.Subscribe([this](bool enabled) { Show(enabled); }));
    _button = GetComponent<Button>();
    Button* button = _button;
    if (button == nullptr) {
        Log::Error("MusicEnabledToggle " + name() + ": no Button on its object");
        return;
    }
    _subscriptions.push_back(button->onClick.Subscribe([] { MusicToggle.Raise(); }));
}

void MusicEnabledToggle::Show(bool active) {
    _currentlyActive = active;
    if (Image* shown = image) shown->SetSprite(active ? activeSprite : inactiveSprite);
}
