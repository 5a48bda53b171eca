#pragma once

#include <string>

#include "platform/core/Routine.h"
#include "platform/scene/Component.h"

// The loader scene's one job: after one frame, replace itself with the main scene.
class SceneLoader_ : public Component {
public:
    std::string MainSceneName;
    std::string enter_start = "enter_start";

    void Start() override;

private:
    Routine LoadAfterOneFrame();
};
