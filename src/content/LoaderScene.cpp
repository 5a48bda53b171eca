/*
 * Fills the scene with one object that carries the main scene's name.
 */
#include "content/LoaderScene.h"

#include "flow/SceneLoader_.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

void LoaderScene::Build(Scene& scene, const std::string& mainSceneName) {
    auto& loader = scene.CreateGameObject("SceneLoader").AddComponent<SceneLoader_>();
    // Set after AddComponent returns, so code run while attaching cannot see this name.
    loader.MainSceneName = mainSceneName;
}
