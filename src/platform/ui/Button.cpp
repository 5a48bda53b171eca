/*
 * Taps and code calls share one gate before onClick is raised.
 */
#include "platform/ui/Button.h"

void Button::Click() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Raise();
}

void Button::OnPointerClick(PointerEventData&) {
    Click();
}
