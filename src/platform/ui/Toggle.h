#pragma once

#include "platform/events/Event.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"

class ToggleGroup;

// An on/off switch that a click flips; in a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    ~Toggle() override;

    Event<bool> onValueChanged{"Toggle.onValueChanged"};

    bool isOn() const { return _isOn; }
    // Raises onValueChanged when the value changes. In a group that does not allow switching off, the
    // toggle that is on stays on.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    ToggleGroup* group() const { return _group; }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    friend class ToggleGroup;

    void Set(bool value, bool notify);

    bool _isOn = true;
    ToggleGroup* _group = nullptr;
};
