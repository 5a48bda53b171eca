/*
 * Keeps object templates in a map by name and builds scene objects from them. Registering, looking
 * up and clearing share that one map, and Clear also empties the typed resource tables through the
 * functions they have listed. Instantiate opens a construction, creates the root and lets the
 * template's builder fill it.
 */
#include "platform/scene/Resources.h"

#include <map>

#include "platform/core/Assert.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {

std::map<std::string, Template, std::less<>>& Templates() {
    static std::map<std::string, Template, std::less<>> templates;
    return templates;
}

}  // namespace

void Resources::Register(std::string name, std::function<void(GameObject& root)> build,
                         std::function<void()> prepare) {
    // A name registered twice keeps the later template.
    Templates()[name] = Template{name, std::move(build), std::move(prepare)};
}

const Template* Resources::Load(std::string_view name) {
    auto found = Templates().find(name);
    return found == Templates().end() ? nullptr : &found->second;
}

const Template* Resources::LoadRequired(std::string_view name) {
    const Template* found = Load(name);
    if (found == nullptr) ReportMissing("template", name);
    return found;
}

void Resources::ReportMissing(std::string_view kind, std::string_view name) {
    Log::Error("Resources: no " + std::string(kind) + " named \"" + std::string(name) + "\"");
}

std::vector<std::function<void()>>& Resources::ClearFunctions() {
    static std::vector<std::function<void()>> functions;
    return functions;
}

void Resources::Clear() {
    Templates().clear();
    // The functions stay listed: a table adds its own only once, when first used, and later clears
    // need it again.
    for (auto& clear : ClearFunctions()) clear();
}

GameObject& Instantiate(const Template& original, Transform* parent) {
    Scene* scene = parent != nullptr ? &parent->gameObject().scene() : SceneManager::activeScene();
    MOLAR_ASSERT(scene != nullptr, "Instantiate with no active scene");
    // Opened before the root is created, so components the builder adds wait for the construction
    // to close before they wake.
    ConstructionScope construction(*scene);
    GameObject& root = scene->CreateGameObject(original.name, parent);
    original.build(root);
    return root;
}
