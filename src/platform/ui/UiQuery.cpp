/*
 * Searches the active scene's object tree for a rect by object name or component class, and gives
 * the screen point at a rect's centre. FindActiveByName hands each root to FindIn, which descends
 * until Matches accepts an object. ClassName demangles a class once and afterwards answers from a
 * map kept for the whole run.
 */
#include "platform/ui/UiQuery.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <unordered_map>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"

namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    // The demangler allocates its result with malloc, so it is freed here, once name holds a copy.
    // After a failure the pointer is null, which free accepts, and name is the mangled text.
    std::free(demangled);
    // Only the qualification before any template arguments is dropped.
    const size_t templateStart = name.find('<');
    // The search runs backwards from the template bracket: in ui::List<ui::Item> it finds the ::
    // before List and leaves List<ui::Item>. Without a bracket it starts from the end.
    const size_t lastScope = name.rfind("::", templateStart);
    if (lastScope != std::string::npos) name.erase(0, lastScope + 2);
    return name;
}

bool Matches(const GameObject& object, std::string_view name) {
    if (object.name == name) return true;
    for (const auto& component : object.components()) {
        if (!component->destroyRequested() && UiQuery::ClassName(*component) == name) return true;
    }
    return false;
}

RectTransform* FindIn(GameObject& object, std::string_view name) {
    // An inactive or dying object hides its whole subtree, since its children are not visited.
    if (!object.activeInHierarchy() || object.destroyRequested()) return nullptr;
    if (RectTransform* rect = object.GetComponent<RectTransform>();
        rect != nullptr && Matches(object, name)) {
        return rect;
    }
    for (Transform* child : object.transform().children()) {
        if (RectTransform* found = FindIn(child->gameObject(), name)) return found;
    }
    return nullptr;
}

}  // namespace

const std::string& UiQuery::ClassName(const Component& component) {
    // By the address of the type's record: a type_index compares and hashes the names themselves, and the
    // bot's look-ups ask this of every component on screen every frame.
    static auto* names = new std::unordered_map<const std::type_info*, std::string>();
    const std::type_info* type = &typeid(component);
    auto found = names->find(type);
    // Entries stay where they are when the map grows, so references returned earlier remain valid.
    if (found == names->end()) found = names->emplace(type, Demangle(type->name())).first;
    return found->second;
}

RectTransform* UiQuery::FindActiveByName(std::string_view name) {
    Scene* scene = SceneManager::activeScene();
    if (scene == nullptr) return nullptr;
    for (GameObject* root : scene->rootObjects()) {
        if (RectTransform* found = FindIn(*root, name)) return found;
    }
    return nullptr;
}

Vector2 UiQuery::ScreenCenter(const RectTransform& rect) {
    return rect.LocalToScreenPoint(rect.rect().center());
}
