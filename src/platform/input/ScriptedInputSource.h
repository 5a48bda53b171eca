#pragma once

#include <deque>

#include "platform/input/InputSource.h"

// Input queued by code: each call is delivered on the next polled frame, one action per frame so that a
// press and a release never fall into the same frame. Tests, the scenario runner and the bot use it.
class ScriptedInputSource : public InputSource {
public:
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release();
    void Release(Vector2 position);
    void Key(KeyCode key);  // pressed, and released the frame after
    bool idle() const { return _queue.empty(); }

    void Poll(InputFrame& frame) override;

private:
    enum class Kind { Press, Move, Release, KeyDown, KeyUp };
    struct Action {
        Kind kind;
        Vector2 position;
        KeyCode key = KeyCode::None;
    };
    std::deque<Action> _queue;
};
