#pragma once

#include <ostream>

#include "BotFinger.h"

// The bot's finger written out, one line an action ("press X Y", "move X Y", "release X Y", pixels from
// the bottom left), for a harness that makes the actions through the window system, as a person's mouse
// would. It takes a new action only every `interval` seconds of real time, as the harness is slower than a
// frame; the bot's closed loop makes up for the lag.
class PrintedBotFinger : public BotFinger {
public:
    PrintedBotFinger(std::ostream& out, double interval);

    void Press(Vector2 position) override { Write("press", position); }
    void Move(Vector2 position) override { Write("move", position); }
    void Release(Vector2 position) override { Write("release", position); }
    bool idle() const override;

private:
    void Write(const char* action, Vector2 position);

    std::ostream& _out;
    double _interval;
    double _last = -1e9;
};
