/*
 * Turns a button press into one of three static sound requests; this component plays nothing
 * itself and leaves that to whoever subscribes.
 */
#include "settings/SFXButton.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

void SFXButton::Awake() {
    _buttonCached = GetComponent<Button>();
    Button* button = _buttonCached;
    if (button == nullptr) {
        Log::Error("SFXButton " + name() + ": no Button on its object");
        return;
    }
    _subscriptions.push_back(button->onClick.Subscribe([this] { OnClick(); }));
}

void SFXButton::OnClick() const {
    // isPositive is on by default and tested first, so a negative or purchase button must have it
    // cleared.
    if (isPositive)
        RequestPositiveSoundEffect.Raise();
    else if (isNegative)
        RequestNegativeSoundEffect.Raise();
    else if (isPurchase)
        RequestPurchaseSoundEffect.Raise();
}
