#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/scene/Ref.h"

class Component;
class GameObject;
class RectTransform;

// The interface objects the bot asks for by name, found as UiQuery::FindActiveByName finds them (the
// first active one in hierarchy order named so, or with a component of a class named so) without walking
// the scene and comparing class names every frame: each name's candidates, active or not, are collected
// once, and the first of them that is active is the answer. They are collected again when the active scene
// changes, an interface object gains a component, or a subtree that holds one moves in the hierarchy
// (Scene::interfaceVersion); only then can another object come to match or come first.
class BotLookup {
public:
    RectTransform* FindActive(std::string_view name);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Candidates = std::vector<Ref<RectTransform>>;

    // Collects the candidates of every name asked for so far in one walk of the scene.
    void Collect();
    void CollectIn(GameObject& object, std::vector<Candidates*>& matched);

    // For each class of component met in a walk, the candidates of the name it is known by, or null when
    // no name asked for is its name: a walk asks this of every component of the scene.
    Candidates* ClassCandidates(const Component& component);
    // The object is named so, or has a component, not going, of a class named so.
    bool Matches(const GameObject& object, std::string_view name, const Candidates& candidates);

    uint64_t _scene = 0;  // the serial of the scene the candidates were collected in
    uint64_t _version = 0;
    bool _stale = true;
    std::unordered_map<std::string, Candidates, Hash, std::equal_to<>> _candidates;
    // Cleared when a name is asked for the first time.
    std::unordered_map<const std::type_info*, Candidates*> _byClass;
};
