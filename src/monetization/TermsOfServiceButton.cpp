/*
 * Hooks the tap of the Button on the same object to the browser; without a Button it logs an error
 * and leaves the click unhooked.
 */
#include "monetization/TermsOfServiceButton.h"

#include "platform/browser/Browser.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

void TermsOfServiceButton::Awake() {
    _button = GetComponent<Button>();
    Button* button = _button;
    if (button == nullptr) {
        Log::Error("TermsOfServiceButton " + name() + ": no Button on its object");
        return;
    }
    _click = button->onClick.Subscribe([this] { Browser::Current().Open(_url); });
}
