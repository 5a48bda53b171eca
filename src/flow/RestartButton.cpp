/*
 * Turns a click on its Button into the static RestartRequested event, which StagesController
 * answers by finishing the stage as a failure.
 */
#include "flow/RestartButton.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

void RestartButton::Awake() {
    _button = GetComponent<Button>();
    if (_button == nullptr) {
        Log::Error("RestartButton " + name() + ": no Button on its object");
        return;
    }
    _subscriptions.push_back(_button->onClick.Subscribe([] { RestartRequested.Raise(); }));
}
