#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class RectTransform;

// The guide's hand, playing the gesture over and over: a swipe along `swipe` (canvas units), or a tap
// pulse when it is zero.
class GuidePointer : public Component {
public:
    Ref<RectTransform> hand;
    Vector2 swipe;
    float period = 1.2f;

    void Update() override;
};
