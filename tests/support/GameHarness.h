#pragma once

#include "platform/input/ScriptedInputSource.h"
#include "platform/log/Log.h"

class Scene;

// A fresh engine for one test: empty scenes, an in-memory store, a fixed seed and scripted input. Frames
// advance only when the test steps them, with the game's fixed frame time.
class GameHarness {
public:
    static constexpr float frameTime = 1.0f / 60.0f;

    GameHarness();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    Scene& EmptyScene();
    void Step(int frames = 1);
    void StepSeconds(float seconds);

    ScriptedInputSource& input() { return _input; }
    const LogCapture& log() const { return _log; }

private:
    ScriptedInputSource _input;
    LogCapture _log;
};
