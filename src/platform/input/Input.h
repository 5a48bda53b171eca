#pragma once

#include "platform/input/InputSource.h"
#include "platform/math/Vector3.h"

// The engine's input as the game reads it, polled once at the start of every frame from the current
// source. Button 0 is the pointer; there is no other button.
class Input {
public:
    static void SetSource(InputSource* source) { _source = source; }
    static InputSource* source() { return _source; }

    static bool GetMouseButton(int button) { return button == 0 && _frame.pointerDown; }
    static bool GetMouseButtonDown(int button) { return button == 0 && _frame.pointerPressed; }
    static bool GetMouseButtonUp(int button) { return button == 0 && _frame.pointerReleased; }
    static Vector3 mousePosition() { return {_frame.pointerPosition.x, _frame.pointerPosition.y, 0}; }
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown() { return !_frame.keysPressed.empty() || _frame.pointerPressed; }

    // Engine: reads the source for the frame about to run.
    static void BeginFrame();
    static void Reset();
    static const InputFrame& frame() { return _frame; }

private:
    static inline InputSource* _source = nullptr;
    static inline InputFrame _frame;
};
