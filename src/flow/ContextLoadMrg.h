#pragma once

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class GameObject;

// A test harness in a scene: its button brings in the scene context from the templates, then shows the
// gameplay content and hides the test canvas.
class ContextLoadMrg : public Component {
public:
    static constexpr const char* sceneContext = "SceneContext";

    Ref<GameObject> scene;
    Ref<Button> btn;
    Ref<GameObject> testCanvas;

    void Start() override;

private:
    void OnClick();

    Subscription _click;
};
