#include "flow/PhysicalButtonController.h"

#include "platform/input/Input.h"

void PhysicalButtonController::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) ButtonPressed.Raise(KeyCode::Escape);
    // E stands in for the back key on keyboards where Escape is out of reach; Back is the phone's own.
    if (Input::GetKeyDown(KeyCode::E)) ButtonPressed.Raise(KeyCode::Escape);
    if (Input::GetKeyDown(KeyCode::Back)) ButtonPressed.Raise(KeyCode::Escape);
}
