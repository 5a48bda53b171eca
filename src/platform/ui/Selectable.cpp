/*
 * Pointer callbacks set two flags, and the selection state is worked out from them on request, so
 * a change of interactability shows at the next query.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::IsInteractable(gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // Needs both flags: a press dragged off the control reads Normal, and Pressed again if the
    // pointer returns before release.
    if (_pointerDown && _pointerInside) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    // Interactability gates the press but not the release, so a control disabled in mid-press
    // still drops its flag.
    if (IsInteractable()) _pointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
}

void Selectable::OnDisable() {
    _pointerInside = false;
    _pointerDown = false;
}
