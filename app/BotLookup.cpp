#include "BotLookup.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQuery.h"

namespace {

bool Matches(const GameObject& object, std::string_view name) {
    if (object.name == name) return true;
    for (const auto& component : object.components()) {
        if (!component->destroyRequested() && UiQuery::ClassName(*component) == name) return true;
    }
    return false;
}

// Where the scene walk would reach it: a walk does not enter an inactive object or one going away.
bool Reached(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (t->gameObject().destroyRequested()) return false;
    }
    return true;
}

}  // namespace

RectTransform* BotLookup::FindActive(std::string_view name) {
    const Scene* scene = SceneManager::activeScene();
    if (scene == nullptr) return nullptr;
    if (scene->serial() != _scene || scene->structureVersion() != _version) {
        _candidates.clear();
        _scene = scene->serial();
        _version = scene->structureVersion();
    }
    auto found = _candidates.find(name);
    if (found == _candidates.end()) found = _candidates.emplace(std::string(name), Collect(name)).first;
    for (const Ref<RectTransform>& candidate : found->second) {
        RectTransform* rect = candidate.get();
        if (rect == nullptr) continue;
        const GameObject& object = rect->gameObject();
        if (Reached(object) && object.GetComponent<RectTransform>() == rect && Matches(object, name)) return rect;
    }
    return nullptr;
}

BotLookup::Candidates BotLookup::Collect(std::string_view name) {
    Candidates candidates;
    for (GameObject* root : SceneManager::activeScene()->rootObjects()) CollectIn(*root, name, candidates);
    return candidates;
}

void BotLookup::CollectIn(GameObject& object, std::string_view name, Candidates& out) {
    // Any RectTransform of an object that matches or may match once a component of its goes: which one is
    // first, and whether the name matches, is asked at each look.
    if (object.name == name || [&] {
            for (const auto& component : object.components()) {
                if (UiQuery::ClassName(*component) == name) return true;
            }
            return false;
        }()) {
        for (const auto& component : object.components()) {
            if (auto* rect = ComponentAs<RectTransform>(component.get())) out.emplace_back(rect);
        }
    }
    for (Transform* child : object.transform().children()) CollectIn(child->gameObject(), name, out);
}
