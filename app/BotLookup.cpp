#include "BotLookup.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQuery.h"

namespace {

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
    if (scene->serial() != _scene || scene->interfaceVersion() != _version) {
        _scene = scene->serial();
        _version = scene->interfaceVersion();
        _stale = true;
    }
    auto found = _candidates.find(name);
    if (found == _candidates.end()) {
        found = _candidates.emplace(std::string(name), Candidates{}).first;
        _byClass.clear();
        _stale = true;
    }
    if (_stale) Collect();
    for (const Ref<RectTransform>& candidate : found->second) {
        RectTransform* rect = candidate.get();
        if (rect == nullptr) continue;
        const GameObject& object = rect->gameObject();
        if (Reached(object) && object.GetComponent<RectTransform>() == rect && Matches(object, name, found->second))
            return rect;
    }
    return nullptr;
}

bool BotLookup::Matches(const GameObject& object, std::string_view name, const Candidates& candidates) {
    if (object.name == name) return true;
    for (const auto& component : object.components()) {
        if (!component->destroyRequested() && ClassCandidates(*component) == &candidates) return true;
    }
    return false;
}

void BotLookup::Collect() {
    _stale = false;
    for (auto& [name, candidates] : _candidates) candidates.clear();
    std::vector<Candidates*> matched;
    for (GameObject* root : SceneManager::activeScene()->rootObjects()) CollectIn(*root, matched);
}

void BotLookup::CollectIn(GameObject& object, std::vector<Candidates*>& matched) {
    // Every RectTransform of an object that matches a name, or may once a component of its goes: which one
    // is first, and whether the name still matches, is asked at each look.
    matched.clear();
    // Most of a scene is the world, which has no rects: nothing there can be a candidate, and asking
    // for its names and classes was most of the walk.
    bool hasRect = false;
    for (const auto& component : object.components()) {
        if ((hasRect = ComponentAs<RectTransform>(component.get()) != nullptr)) break;
    }
    if (!hasRect) {
        for (Transform* child : object.transform().children()) CollectIn(child->gameObject(), matched);
        return;
    }
    auto match = [&](std::string_view text) {
        auto found = _candidates.find(text);
        if (found == _candidates.end()) return;
        if (std::find(matched.begin(), matched.end(), &found->second) == matched.end()) matched.push_back(&found->second);
    };
    match(object.name);
    for (const auto& component : object.components()) {
        Candidates* byClass = ClassCandidates(*component);
        if (byClass != nullptr && std::find(matched.begin(), matched.end(), byClass) == matched.end())
            matched.push_back(byClass);
    }
    for (Candidates* candidates : matched) {
        for (const auto& component : object.components()) {
            if (auto* rect = ComponentAs<RectTransform>(component.get())) candidates->emplace_back(rect);
        }
    }
    for (Transform* child : object.transform().children()) CollectIn(child->gameObject(), matched);
}

BotLookup::Candidates* BotLookup::ClassCandidates(const Component& component) {
    const std::type_info* type = &typeid(component);
    auto known = _byClass.find(type);
    if (known != _byClass.end()) return known->second;
    auto found = _candidates.find(UiQuery::ClassName(component));
    return _byClass.emplace(type, found != _candidates.end() ? &found->second : nullptr).first->second;
}
