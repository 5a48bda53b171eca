#include "platform/input/InputActionQueue.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<KeyCode>& keys, KeyCode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

void InputActionQueue::Press(Vector2 position) {
    _actions.push_back({Kind::Press, position});
}
void InputActionQueue::Move(Vector2 position) {
    _actions.push_back({Kind::Move, position});
}
void InputActionQueue::Release() {
    _actions.push_back({Kind::Release, {}});
}
void InputActionQueue::KeyDown(KeyCode key) {
    _actions.push_back({Kind::KeyDown, {}, key});
}
void InputActionQueue::KeyUp(KeyCode key) {
    _actions.push_back({Kind::KeyUp, {}, key});
}

void InputActionQueue::Fold(InputFrame& frame, size_t maxActions) {
    frame.pointerPressed = false;
    frame.pointerReleased = false;
    frame.keysPressed.clear();
    frame.keysReleased.clear();
    _keysChanged.clear();
    bool pointerChanged = false;
    for (size_t taken = 0; taken < maxActions && !_actions.empty(); ++taken) {
        const Action action = _actions.front();
        const bool pointer =
            action.kind == Kind::Press || action.kind == Kind::Move || action.kind == Kind::Release;
        // Whatever the pointer did after a press or release waits for the next frame, so the press is seen
        // where it happened; the same goes for a key pressed and released at once.
        if (pointer ? pointerChanged : Contains(_keysChanged, action.key)) break;
        _actions.pop_front();
        // The frame, not the queue, knows what is held: another source, or a cleared frame, may have left it
        // different from what the queued actions assume. A press of what is held and a release of what is
        // not tell the game nothing, so they change nothing and hold nothing back.
        switch (action.kind) {
            case Kind::Press:
                frame.pointerPosition = action.position;
                if (frame.pointerDown) break;
                frame.pointerPressed = true;
                frame.pointerDown = true;
                pointerChanged = true;
                break;
            case Kind::Move:
                frame.pointerPosition = action.position;
                break;
            case Kind::Release:
                if (!frame.pointerDown) break;
                frame.pointerReleased = true;
                frame.pointerDown = false;
                pointerChanged = true;
                break;
            case Kind::KeyDown:
                if (Contains(frame.keysHeld, action.key)) break;
                frame.keysPressed.push_back(action.key);
                frame.keysHeld.push_back(action.key);
                _keysChanged.push_back(action.key);
                break;
            case Kind::KeyUp:
                if (!Contains(frame.keysHeld, action.key)) break;
                frame.keysReleased.push_back(action.key);
                std::erase(frame.keysHeld, action.key);
                _keysChanged.push_back(action.key);
                break;
        }
    }
}
