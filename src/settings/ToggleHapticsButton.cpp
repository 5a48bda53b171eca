/*
 * Reads the stored choice on waking, then on each click flips it, redraws, stores and announces
 * it, so picture, preference and listeners agree.
 */
#include "settings/ToggleHapticsButton.h"

#include "platform/haptics/Haptics.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void ToggleHapticsButton::Awake() {
    // A device that cannot vibrate starts with the switch off, so it does not promise what it cannot do.
    const int fallback = Haptics::Current().IsSupported() ? 1 : 0;
    // Only a stored 1 reads as on; the fallback counts just while no choice is stored.
    _currentlyActive = Prefs::GetInt(prefsKey, fallback) == 1;
    ShowState();
    _button = GetComponent<Button>();
    Button* button = _button;
    if (button == nullptr) {
        Log::Error("ToggleHapticsButton " + name() + ": no Button on its object");
        return;
    }
    _subscriptions.push_back(button->onClick.Subscribe([this] { OnClick(); }));
}

void ToggleHapticsButton::OnClick() {
    _currentlyActive = !_currentlyActive;
    ShowState();
    // Stored before the event, so a listener that reads the preference finds the new value.
    Prefs::SetInt(prefsKey, _currentlyActive ? 1 : 0);
    HapticsToggled.Raise(_currentlyActive);
}

void ToggleHapticsButton::ShowState() {
    if (Image* shown = image) shown->SetSprite(_currentlyActive ? activeSprite : inactiveSprite);
}
