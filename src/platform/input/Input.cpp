/*
 * Refreshes the one shared input frame from the current source and answers key queries by
 * searching its lists.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace {

bool Holds(const std::vector<KeyCode>& keys, KeyCode key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

}  // namespace

bool Input::GetKey(KeyCode key) { return Holds(_frame.keysHeld, key); }
bool Input::GetKeyDown(KeyCode key) { return Holds(_frame.keysPressed, key); }
bool Input::GetKeyUp(KeyCode key) { return Holds(_frame.keysReleased, key); }

void Input::BeginFrame() {
    if (_source != nullptr) {
        _source->Poll(_frame);
    } else {
        // With no source, only the one-frame edges are cleared; the held keys, pointerDown and the
        // position keep their last values.
        _frame.pointerPressed = false;
        _frame.pointerReleased = false;
        _frame.keysPressed.clear();
        _frame.keysReleased.clear();
    }
}

// Also forgets the source, so SetSource must be called again before input arrives.
void Input::Reset() {
    _frame = InputFrame{};
    _source = nullptr;
}
