#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RaycastTargets.h"

namespace {

// The groups that count: enabled, on active objects. Never freed: groups destroyed at exit still leave it.
std::vector<const CanvasGroup*>& Counting() {
    static auto* groups = new std::vector<const CanvasGroup*>();
    return *groups;
}

// Calls visit for each group that counts for the object, nearest first.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        bool stop = false;
        // The components read in place: a list of them made for each ancestor cost more than the walk.
        for (const auto& component : t->gameObject().components()) {
            if (component->destroyRequested()) continue;
            const CanvasGroup* group = ComponentAs<CanvasGroup>(component.get());
            if (group == nullptr || !group->isActiveAndEnabled()) continue;
            visit(*group);
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        alpha *= std::isnan(group.alpha) ? 1.0f : Mathf::Clamp01(group.alpha);
    });
    return alpha;
}

bool CanvasGroup::IsInteractable(const GameObject& object) {
    bool interactable = true;
    ForEachGroup(object,
                 [&](const CanvasGroup& group) { interactable = interactable && group.interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

bool CanvasGroup::AnyIgnoresParentGroups() {
    return std::any_of(Counting().begin(), Counting().end(),
                       [](const CanvasGroup* group) { return group->ignoreParentGroups; });
}

CanvasGroup::~CanvasGroup() {
    std::erase(Counting(), this);
    RaycastTargets::Forget();
}

void CanvasGroup::OnEnable() {
    if (std::find(Counting().begin(), Counting().end(), this) == Counting().end()) Counting().push_back(this);
}

void CanvasGroup::OnDisable() { std::erase(Counting(), this); }
