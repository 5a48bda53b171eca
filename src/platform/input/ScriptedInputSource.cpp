#include "platform/input/ScriptedInputSource.h"

#include <algorithm>

void ScriptedInputSource::Press(Vector2 position) { _queue.push_back({Kind::Press, position}); }
void ScriptedInputSource::Move(Vector2 position) { _queue.push_back({Kind::Move, position}); }
void ScriptedInputSource::Release() { _queue.push_back({Kind::Release, {}, KeyCode::None}); }

void ScriptedInputSource::Release(Vector2 position) {
    _queue.push_back({Kind::Move, position});
    _queue.push_back({Kind::Release, position});
}

void ScriptedInputSource::Key(KeyCode key) {
    _queue.push_back({Kind::KeyDown, {}, key});
    _queue.push_back({Kind::KeyUp, {}, key});
}

void ScriptedInputSource::Poll(InputFrame& frame) {
    frame.pointerPressed = false;
    frame.pointerReleased = false;
    frame.keysPressed.clear();
    frame.keysReleased.clear();
    if (_queue.empty()) return;
    Action action = _queue.front();
    _queue.pop_front();
    switch (action.kind) {
        case Kind::Press:
            frame.pointerPosition = action.position;
            frame.pointerPressed = !frame.pointerDown;
            frame.pointerDown = true;
            break;
        case Kind::Move:
            frame.pointerPosition = action.position;
            break;
        case Kind::Release:
            frame.pointerReleased = frame.pointerDown;
            frame.pointerDown = false;
            break;
        case Kind::KeyDown:
            frame.keysPressed.push_back(action.key);
            frame.keysHeld.push_back(action.key);
            break;
        case Kind::KeyUp:
            frame.keysReleased.push_back(action.key);
            std::erase(frame.keysHeld, action.key);
            break;
    }
}
