#pragma once

#include "platform/input/InputActionQueue.h"
#include "platform/input/InputSource.h"

// Input queued by code: each call is delivered on the next polled frame, one action per frame, so a script
// keeps the frames it was written for where a window's events would share one. Tests, the scenario runner
// and the bot use it.
class ScriptedInputSource : public InputSource {
public:
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release();
    void Release(Vector2 position);
    void Key(KeyCode key);  // pressed, and released the frame after
    bool idle() const { return _actions.empty(); }

    void Poll(InputFrame& frame) override;

private:
    InputActionQueue _actions;
};
