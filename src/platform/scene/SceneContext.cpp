/*
 * Fills the context's container once, and withdraws it from the scene when the component is
 * destroyed.
 */
#include "platform/scene/SceneContext.h"

#include "platform/di/Installer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

void SceneContext::InstallBindings() {
    if (_installed) return;
    _installed = true;
    for (Installer* installer : installers) {
        if (installer != nullptr) installer->InstallBindings(_container);
    }
}

void SceneContext::OnDestroy() {
    Scene& scene = gameObject().scene();
    // The container is a member, so the scene's pointer would outlive it.
    if (scene.container() == &_container) scene.SetContainer(nullptr);
}
