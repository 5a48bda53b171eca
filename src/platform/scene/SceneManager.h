#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Scene.h"

// Scenes by name: each is a builder that creates the scene's objects. One scene is active at a time.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(std::string name, Builder builder);
    static bool HasScene(std::string_view name);

    // Replaces the active scene at the end of this frame; an unknown name is logged and ignored.
    static void LoadScene(std::string_view name);
    // Replaces it now: for start-up and tests.
    static bool LoadSceneNow(std::string_view name);
    // An empty scene, for tests that build their own objects.
    static Scene& CreateEmptyScene(std::string name = "Test");

    static Scene* activeScene() { return _active.get(); }
    static void ProcessPendingLoad();
    static void UnloadAll();

private:
    static inline std::unique_ptr<Scene> _active;
    static inline std::string _pending;
};
