#pragma once

#include <functional>

// The frame loop. One call runs one frame in this order: input, pending Starts, fixed steps (FixedUpdate,
// then the physics step with its contact callbacks), Update, routines waiting for the frame, LateUpdate,
// render, end-of-frame routines, deferred destroys, and a scene load that was asked for.
class Engine {
public:
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    static void RunFrame(float deltaTime);

    // Runs inside every fixed step, after FixedUpdate.
    static void SetPhysicsStep(std::function<void(float fixedDeltaTime)> step) { _physicsStep = std::move(step); }
    static void SetRenderer(std::function<void()> render) { _render = std::move(render); }

    // Puts the clock, routines, input and scenes back to a fresh start: tests and a second boot.
    static void Reset();
    static int framesRun() { return _framesRun; }

private:
    static inline std::function<void(float)> _physicsStep;
    static inline std::function<void()> _render;
    static inline int _framesRun = 0;
};
