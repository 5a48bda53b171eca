/*
 * Drives the clock, input, scene, physics, routines and rendering through one frame at a time. The
 * clock moves first, so the later phases read the new frame's times. The active scene is asked for
 * again at each phase instead of being kept across callbacks. Reset clears the same shared state,
 * so that the next RunFrame counts as the first.
 */
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"

void Engine::RunFrame(float deltaTime) {
    // A negative time counts as 0 and a stall of 1 s as a third of a second, which at scale 1
    // limits the catch-up to about 17 fixed steps.
    const float unscaled = std::clamp(deltaTime, 0.0f, maximumDeltaTime);
    const float scaled = unscaled * Time::_timeScale;
    // Frame n runs at time n × frame time: the first frame sees time 0.
    if (_framesRun > 0) {
        Time::_frameCount++;
        Time::_preciseTime += scaled;
        Time::_time = static_cast<float>(Time::_preciseTime);
        Time::_unscaledTime += unscaled;
    }
    Time::_deltaTime = scaled;
    Time::_unscaledDeltaTime = unscaled;

    Input::BeginFrame();
    EventSystem::Process();

    if (Scene* scene = SceneManager::activeScene()) scene->RunPendingStarts();

    // A small tolerance so that 1/60 s frames meet the 0.02 s steps where arithmetic says they should.
    while (Time::_fixedTime + Time::_fixedDeltaTime <= Time::_time + 1e-5f) {
        // At game time 0.05 a fresh clock runs two steps, to 0.02 and 0.04; the remaining 0.01
        // waits for a later frame. At time scale 0 game time stands still.
        Time::_fixedTime += Time::_fixedDeltaTime;
        Time::_inFixedStep = true;
        if (Scene* scene = SceneManager::activeScene()) scene->RunFixedUpdate();
        Physics::Simulate(Time::_fixedDeltaTime);
        if (_physicsStep) _physicsStep(Time::_fixedDeltaTime);
        Time::_inFixedStep = false;
        if (Scene* scene = SceneManager::activeScene()) scene->RunPendingStarts();
    }

    if (Scene* scene = SceneManager::activeScene()) {
        scene->RunPendingStarts();
        scene->RunUpdate();
    }
    RoutineScheduler::ResumeAfterUpdate();
    if (Scene* scene = SceneManager::activeScene()) scene->RunLateUpdate();

    if (_render) _render();
    RoutineScheduler::ResumeEndOfFrame();

    if (Scene* scene = SceneManager::activeScene()) scene->ProcessDestroys();
    // A load waits until here, when no phase of this frame has still to run.
    SceneManager::ProcessPendingLoad();
    ++_framesRun;
}

void Engine::Reset() {
    SceneManager::UnloadAll();
    Physics::Reset();
    RoutineScheduler::Clear();
    Input::Reset();
    EventSystem::Reset();
    Application::ResetQuit();
    Application::SetTargetFrameRate(-1);
    Time::_time = 0;
    Time::_preciseTime = 0;
    Time::_deltaTime = 0;
    Time::_unscaledTime = 0;
    Time::_unscaledDeltaTime = 0;
    Time::_fixedTime = 0;
    Time::_timeScale = 1;
    Time::_frameCount = 0;
    Time::_inFixedStep = false;
    _framesRun = 0;
    // Both callbacks are dropped, so they must be set again after a Reset.
    _physicsStep = nullptr;
    _render = nullptr;
}
