#pragma once

#include <string>

#include "platform/math/Vector2.h"

class GameObject;
class RectTransform;

// Laying out interface objects in code, in units of the reference canvas: the two shapes every screen is
// made of.
class UiLayout {
public:
    // A child rect anchored at one point of its parent (anchor 0..1 on both axes), offset from it, pivot
    // at its centre.
    static RectTransform& Element(GameObject& parent, std::string name, Vector2 anchor, Vector2 position,
                                  Vector2 size);
    // A child rect stretched over its whole parent.
    static RectTransform& Stretch(GameObject& parent, std::string name);
};
