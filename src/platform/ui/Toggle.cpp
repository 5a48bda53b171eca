/*
 * Every change of state made here, by click or by code, passes through Set, except that a group
 * writes the flag directly when it turns its members off.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

Toggle::~Toggle() {
    // The group holds raw pointers, so the toggle must leave it before dying.
    if (_group != nullptr) _group->Unregister(*this);
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    if (value == _isOn) return;
    // An inactive toggle or a disabled group bypasses the group's rules.
    const bool grouped = _group != nullptr && _group->isActiveAndEnabled() && IsActive();
    if (grouped && !value && !_group->allowSwitchOff) return;
    _isOn = value;
    // The others go off, and their callbacks run, before this toggle announces itself.
    if (grouped && value) _group->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Raise(_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == _group) return;
    if (_group != nullptr) _group->Unregister(*this);
    _group = group;
    if (_group == nullptr) return;
    _group->Register(*this);
    if (_isOn && IsActive()) _group->NotifyToggleOn(*this, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}
