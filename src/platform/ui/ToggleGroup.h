#pragma once

#include <vector>

#include "platform/scene/Component.h"

class Toggle;

// Keeps at most one of its toggles on: turning one on turns the others off.
class ToggleGroup : public Component {
public:
    ~ToggleGroup() override;

    // Whether clicking the toggle that is on may leave the group with none on.
    bool allowSwitchOff = false;

    // Turns off the group's other active toggles.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Active toggles of the group that are on.
    std::vector<Toggle*> ActiveToggles() const;

private:
    friend class Toggle;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);

    std::vector<Toggle*> _toggles;
};
