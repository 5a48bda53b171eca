#pragma once

#include "BotFinger.h"
#include "platform/input/ScriptedInputSource.h"

// The bot's finger on the game's own input queue: each action lands on the next frame.
class QueuedBotFinger : public BotFinger {
public:
    explicit QueuedBotFinger(ScriptedInputSource& input) : _input(input) {}

    void Press(Vector2 position) override { _input.Press(position); }
    void Move(Vector2 position) override { _input.Move(position); }
    void Release(Vector2 position) override { _input.Release(position); }
    bool idle() const override { return _input.idle(); }

private:
    ScriptedInputSource& _input;
};
