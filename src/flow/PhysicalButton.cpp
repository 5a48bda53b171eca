#include "flow/PhysicalButton.h"

#include "flow/PhysicalButtonController.h"
#include "flow/Window.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

void PhysicalButton::Start() {
    _button = GetComponent<Button>();
    _parentWindow = GetComponentInParent<Window>();
    if (_button == nullptr) Log::Error("PhysicalButton " + name() + ": no Button on its object");
    if (_parentWindow == nullptr) Log::Error("PhysicalButton " + name() + ": no Window above it");
    // Subscribed at Start, after every Awake of the scene: the quit window, which subscribes at Awake, has
    // then already seen the key while this button's window was still open, and stays closed.
    _subscription =
        PhysicalButtonController::ButtonPressed.Subscribe([this](KeyCode key) { OnButtonPressed(key); });
}

void PhysicalButton::OnButtonPressed(KeyCode key) {
    Button* button = _button;
    Window* window = _parentWindow;
    if (button == nullptr || window == nullptr) return;
    if (key != triggerKey || !button->IsInteractable() || !window->IsOpened()) return;
    button->Click();
}
