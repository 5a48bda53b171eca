/*
 * Follows the parent toggle through its change event, hooked in Awake, and copies its present
 * state in Start, since the event alone would leave the graphic as it was until the first change.
 */
#include "monetization/ToggleCheckmark.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"

void ToggleCheckmark::Awake() {
    _toggle = GetComponentInParent<Toggle>();
    _graphic = GetComponent<Graphic>();
    if (_toggle == nullptr) {
        Log::Error("ToggleCheckmark " + name() + ": no Toggle above it");
        return;
    }
    _subscriptions.push_back(_toggle->onValueChanged.Subscribe([this](bool on) { Show(on); }));
}

void ToggleCheckmark::Start() {
    if (_toggle != nullptr) Show(_toggle->isOn());
}

void ToggleCheckmark::Show(bool on) {
    if (_graphic != nullptr) _graphic->SetEnabled(on);
}
