/*
 * Finds the button on its own object and connects its click to the publisher's privacy page;
 * without a button it logs an error and stays idle.
 */
#include "monetization/PrivacyPolicyButton.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"

void PrivacyPolicyButton::Awake() {
    _button = GetComponent<Button>();
    Button* button = _button;
    if (button == nullptr) {
        Log::Error("PrivacyPolicyButton " + name() + ": no Button on its object");
        return;
    }
    _click = button->onClick.Subscribe([] { PublisherSdk::Current().OpenPrivacyPolicy(); });
}
