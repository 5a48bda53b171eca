#pragma once

#include "platform/math/Vector2.h"

// The bot's one finger, in screen pixels from the bottom left. What it touches depends on the run: the
// game's own input queue, or the window system by way of a test harness.
class BotFinger {
public:
    virtual ~BotFinger() = default;
    virtual void Press(Vector2 position) = 0;
    virtual void Move(Vector2 position) = 0;
    virtual void Release(Vector2 position) = 0;
    // The last action has landed and the finger is free for the next.
    virtual bool idle() const = 0;
};
