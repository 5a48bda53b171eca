#pragma once

#include <cstddef>
#include <deque>
#include <limits>
#include <vector>

#include "platform/input/InputSource.h"

// The pointer and key actions a source has gathered and the game has not seen yet, and the one rule by
// which they reach a frame: in order, at most one press or release of the pointer, and of each key, per
// frame, so a quick tap is never lost. Every source folds its input through one of these.
class InputActionQueue {
public:
    static constexpr size_t unlimited = std::numeric_limits<size_t>::max();

    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release();  // where the pointer last was: queue a Move first to release elsewhere
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    bool empty() const { return _actions.empty(); }

    // Hands queued actions to `frame`, which holds the previous frame's state on entry. Takes at most
    // `maxActions` (a dropped action counts), fewer where the rule makes the rest wait for the next frame.
    void Fold(InputFrame& frame, size_t maxActions = unlimited);

private:
    enum class Kind { Press, Move, Release, KeyDown, KeyUp };
    struct Action {
        Kind kind;
        Vector2 position;
        KeyCode key = KeyCode::None;
    };

    std::deque<Action> _actions;
    std::vector<KeyCode> _keysChanged;  // this fold's; kept to keep its capacity
};
