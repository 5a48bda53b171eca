/*
 * Loads the context template by name on a click and switches the scene over only if that succeeds;
 * a missing template leaves the test canvas up.
 */
#include "flow/ContextLoadMrg.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"

void ContextLoadMrg::Start() {
    if (btn != nullptr) _click = btn->onClick.Subscribe([this] { OnClick(); });
}

void ContextLoadMrg::OnClick() {
    const Template* context = Resources::Load(sceneContext);
    if (context == nullptr) {
        Log::Error(std::string("no template named \"") + sceneContext + "\"");
        return;
    }
    // Created before scene is activated, so the context already exists when the gameplay objects
    // come on.
    Instantiate(*context);
    if (scene != nullptr) scene->SetActive(true);
    if (testCanvas != nullptr) testCanvas->SetActive(false);
}
