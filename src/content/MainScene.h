#pragma once

class AssetDatabase;
class Scene;

// The gameplay scene: its context with the installers, the registry for late components, and the stage
// loop.
class MainScene {
public:
    static void Build(Scene& scene, const AssetDatabase& assets);
};
