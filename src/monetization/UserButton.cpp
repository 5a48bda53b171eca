/*
 * Ties the Button on the same object to the SDK's user agreement call; without a Button it logs an
 * error and hooks nothing.
 */
#include "monetization/UserButton.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"

void UserButton::Awake() {
    _button = GetComponent<Button>();
    Button* button = _button;
    if (button == nullptr) {
        Log::Error("UserButton " + name() + ": no Button on its object");
        return;
    }
    _click = button->onClick.Subscribe([] { PublisherSdk::Current().OpenUserAgreement(); });
}
