#include "content/MainScene.h"

#include "content/GameContent.h"
#include "flow/FeaturesListInstaller.h"
#include "flow/InjectMrg.h"
#include "flow/StagesController.h"
#include "flow/StagesInstaller.h"
#include "platform/content/AssetDatabase.h"
#include "platform/di/SceneContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

void MainScene::Build(Scene& scene, const AssetDatabase& assets) {
    auto& context = scene.CreateGameObject("SceneContext").AddComponent<SceneContext>();
    context.installers.push_back(assets.Find<FeaturesListInstaller>(GameContent::featuresInstallerName));
    context.installers.push_back(assets.Find<StagesInstaller>(GameContent::stagesInstallerName));

    scene.CreateGameObject("InjectMrg").AddComponent<InjectMrg>();
    scene.CreateGameObject("StagesController").AddComponent<StagesController>();
}
