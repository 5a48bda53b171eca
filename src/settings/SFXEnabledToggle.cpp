/*
 * A click only raises SfxToggled; the sprite follows SoundEffectsEnabled, not the click itself.
 */
#include "settings/SFXEnabledToggle.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "settings/SFXController.h"

void SFXEnabledToggle::Awake() {
    // Subscribed ahead of the Button check, so the sprite follows the announced state even on an
    // object without a Button.
    _subscriptions.push_back(
        SFXController::SoundEffectsEnabled.Subscribe([this](bool enabled) { Show(enabled); }));
    _button = GetComponent<Button>();
    Button* button = _button;
    if (button == nullptr) {
        Log::Error("SFXEnabledToggle " + name() + ": no Button on its object");
        return;
    }
    _subscriptions.push_back(button->onClick.Subscribe([] { SfxToggled.Raise(); }));
}

void SFXEnabledToggle::Show(bool active) {
    _currentlyActive = active;
    if (Image* shown = image) shown->SetSprite(active ? activeSprite : inactiveSprite);
}
