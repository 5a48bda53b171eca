/*
 * Resets the engine around each test and steps it by hand, one fixed frame at a time.
 */
#include "support/GameHarness.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"

GameHarness::GameHarness() {
    Engine::Reset();
    Log::SetConsoleEnabled(false);
    Prefs::OpenInMemory();
    Prefs::DeleteAll();
    Random::InitState(1);
    Input::SetSource(&_input);
}

GameHarness::~GameHarness() {
    Engine::Reset();
    Prefs::Close();
}

Scene& GameHarness::EmptyScene() { return SceneManager::CreateEmptyScene(); }

void GameHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) Engine::RunFrame(frameTime);
}

// Rounds up to whole frames. The small subtraction keeps 0.1 s at 6 frames when float division
// lands just above 6.
void GameHarness::StepSeconds(float seconds) { Step(static_cast<int>(std::ceil(seconds / frameTime - 1e-4f))); }
