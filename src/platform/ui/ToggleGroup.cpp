/*
 * Holds non-owning pointers to its toggles, while each toggle points back to its group; both
 * destructors cut the link. Active toggles alone are considered, so an inactive one keeps its
 * state.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

ToggleGroup::~ToggleGroup() {
    // Without this the toggles' destructors would call Unregister on a dead group.
    for (Toggle* toggle : _toggles) toggle->_group = nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) _toggles.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase(_toggles, &toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // A copy: callbacks may regroup toggles.
    const std::vector<Toggle*> toggles = _toggles;
    for (Toggle* other : toggles) {
        if (other == &toggle || !other->IsActive() || !other->_isOn) continue;
        // Written directly, because Set would refuse to turn a grouped toggle off when
        // allowSwitchOff is false.
        other->_isOn = false;
        if (sendCallback) other->onValueChanged.Raise(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(),
                       [](const Toggle* t) { return t->IsActive() && t->_isOn; });
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // Iterates a copy because a callback that registers or unregisters a toggle would invalidate
    // iterators into _toggles.
    const std::vector<Toggle*> toggles = _toggles;
    for (Toggle* toggle : toggles) {
        if (!toggle->IsActive() || !toggle->_isOn) continue;
        // This bypasses allowSwitchOff, so the group can end with none on.
        toggle->_isOn = false;
        if (sendCallback) toggle->onValueChanged.Raise(false);
    }
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* toggle : _toggles) {
        if (toggle->IsActive() && toggle->_isOn) on.push_back(toggle);
    }
    return on;
}
