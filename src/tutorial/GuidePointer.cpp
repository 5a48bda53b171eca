/*
 * Derives the hand's pose from the global clock on each update, so nothing has to be started or
 * reset.
 */
#include "tutorial/GuidePointer.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

void GuidePointer::Update() {
    RectTransform* rect = hand.get();
    if (rect == nullptr || !(period > 0.0f)) return;
    const float phase = std::fmod(Time::time(), period) / period;
    if (swipe.x != 0.0f || swipe.y != 0.0f) {
        rect->anchoredPosition = swipe * phase;
    } else {
        // Half a sine wave: the scale falls from 1 to 0.8 at mid-period and is back at 1 when the
        // period ends.
        const float pulse = 1.0f - 0.2f * std::sin(phase * 3.14159265f);
        rect->gameObject().transform().SetLocalScale(Vector3(pulse, pulse, 1.0f));
    }
}
