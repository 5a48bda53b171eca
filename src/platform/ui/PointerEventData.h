#pragma once

#include "platform/math/Vector2.h"

class GameObject;

// What the event system knows about the pointer when it sends an event; valid during the call only.
struct PointerEventData {
    Vector2 position;                             // screen pixels from the bottom left
    Vector2 delta;                                // since the previous frame
    Vector2 pressPosition;                        // where the current press began
    GameObject* pointerCurrentRaycast = nullptr;  // topmost target under the pointer now
    GameObject* pointerPressRaycast = nullptr;    // topmost target when the press began
    GameObject* pointerPress = nullptr;           // the object that took the press
    GameObject* pointerDrag = nullptr;            // the object that receives drags of this press
    bool dragging = false;
    bool eligibleForClick = false;
};
