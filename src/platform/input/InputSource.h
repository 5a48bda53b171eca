#pragma once

#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

// What the pointer and keys did since the previous frame. The pointer is one finger (or the mouse's left
// button): position in pixels from the bottom left of the screen.
struct InputFrame {
    bool pointerDown = false;      // held at the end of the frame's input
    bool pointerPressed = false;   // went down during the frame
    bool pointerReleased = false;  // went up during the frame
    Vector2 pointerPosition{};
    std::vector<KeyCode> keysPressed{};
    std::vector<KeyCode> keysReleased{};
    std::vector<KeyCode> keysHeld{};
};

// Where input comes from: the window's events, a script, or a test.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Fills `frame` with this frame's input; `frame` holds the previous frame's state on entry.
    virtual void Poll(InputFrame& frame) = 0;
};
