#include "platform/input/ScriptedInputSource.h"

void ScriptedInputSource::Press(Vector2 position) {
    _actions.Press(position);
}
void ScriptedInputSource::Move(Vector2 position) {
    _actions.Move(position);
}
void ScriptedInputSource::Release() {
    _actions.Release();
}

void ScriptedInputSource::Release(Vector2 position) {
    _actions.Move(position);
    _actions.Release();
}

void ScriptedInputSource::Key(KeyCode key) {
    _actions.KeyDown(key);
    _actions.KeyUp(key);
}

// An action the frame drops still takes its frame: the script's timing does not hang on what the frame held.
void ScriptedInputSource::Poll(InputFrame& frame) {
    _actions.Fold(frame, 1);
}
