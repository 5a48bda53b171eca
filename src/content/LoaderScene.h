#pragma once

#include <string>

class Scene;

// The first scene: a loader that hands over to the main scene.
class LoaderScene {
public:
    static void Build(Scene& scene, const std::string& mainSceneName);
};
