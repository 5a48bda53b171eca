/*
 * Waits one frame in a routine, then loads the scene named by MainSceneName.
 */
#include "flow/SceneLoader_.h"

#include "platform/scene/SceneManager.h"

void SceneLoader_::Start() { StartRoutine(LoadAfterOneFrame()); }

Routine SceneLoader_::LoadAfterOneFrame() {
    co_await NextFrame();
    SceneManager::LoadScene(MainSceneName);
}
