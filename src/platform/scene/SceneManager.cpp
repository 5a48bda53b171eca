/*
 * Keeps a table of named builders and the one active scene. A load by name is only noted until
 * ProcessPendingLoad picks it up; the old scene is then torn down before the new one is made and
 * built.
 */
#include "platform/scene/SceneManager.h"

#include <map>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace {

std::map<std::string, SceneManager::Builder, std::less<>>& Builders() {
    // A function-local static exists from its first use, so Register works even during static
    // initialisation elsewhere.
    static std::map<std::string, SceneManager::Builder, std::less<>> builders;
    return builders;
}

}  // namespace

void SceneManager::Register(std::string name, Builder builder) { Builders()[std::move(name)] = std::move(builder); }

bool SceneManager::HasScene(std::string_view name) { return Builders().find(name) != Builders().end(); }

void SceneManager::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("no scene named \"" + std::string(name) + "\"");
        return;
    }
    // A later request in the same frame replaces an earlier one.
    _pending = std::string(name);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    auto found = Builders().find(name);
    if (found == Builders().end()) {
        Log::Error("no scene named \"" + std::string(name) + "\"");
        return false;
    }
    // Copied, so the builder stays intact if teardown code registers another under this name.
    Builder builder = found->second;
    UnloadAll();
    _active = std::make_unique<Scene>(std::string(name));
    // Closes on return, after the builder has run, so components are injected and woken in a
    // complete scene.
    ConstructionScope construction(*_active);
    builder(*_active);
    return true;
}

Scene& SceneManager::CreateEmptyScene(std::string name) {
    UnloadAll();
    _active = std::make_unique<Scene>(std::move(name));
    return *_active;
}

void SceneManager::ProcessPendingLoad() {
    if (_pending.empty()) return;
    std::string name;
    // Cleared before loading, so a LoadScene made during the load is kept for the next call.
    name.swap(_pending);
    LoadSceneNow(name);
}

void SceneManager::UnloadAll() {
    // The old scene's objects get their OnDestroy while the scene is still the active one.
    if (_active) _active->DestroyAll();
    _active.reset();
}
