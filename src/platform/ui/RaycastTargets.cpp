#include "platform/ui/RaycastTargets.h"

#include <optional>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPlacement.h"

// A placement worked out only when something below asks for it: closed windows stay active, hidden by
// their canvas groups, and most of what is walked never needs its place on the screen.
struct RaycastTargets::LazyPlacement {
    const LazyPlacement* parent = nullptr;
    const RectTransform* rect = nullptr;
    mutable std::optional<UiPlacement> value;

    const UiPlacement& get() const {
        if (!value) value = UiPlacement::In(parent->get(), *rect);
        return *value;
    }
};

void RaycastTargets::Clear() {
    _roots.clear();
    _nodes.clear();
    _children.clear();
    _groups.clear();
    _graphics.clear();
    _built = false;
}

bool RaycastTargets::Holds(const std::vector<Canvas*>& canvases) const {
    if (!_built || _builtAt != _forgotten || canvases.size() != _roots.size()) return false;
    for (size_t i = 0; i < canvases.size(); ++i) {
        const Root& root = _roots[i];
        const Scene& scene = canvases[i]->gameObject().scene();
        if (root.canvas != canvases[i] || root.scene != scene.serial() ||
            root.sceneVersion != scene.interfaceVersion())
            return false;
    }
    return true;
}

void RaycastTargets::Build(const std::vector<Canvas*>& canvases) {
    Clear();
    for (Canvas* canvas : canvases) {
        const Scene& scene = canvas->gameObject().scene();
        GameObject& object = canvas->gameObject();
        RectTransform* rect = nullptr;
        for (const auto& component : object.components()) {
            if ((rect = ComponentAs<RectTransform>(component.get())) != nullptr) break;
        }
        const uint32_t node = Add(object, rect);
        _roots.push_back({canvas, scene.serial(), scene.interfaceVersion(), node});
    }
    _builtAt = _forgotten;
    _built = true;
}

uint32_t RaycastTargets::Add(GameObject& object, RectTransform* rect) {
    const auto index = static_cast<uint32_t>(_nodes.size());
    _nodes.push_back({&object, rect});
    Node node{&object, rect};
    node.firstGroup = static_cast<uint32_t>(_groups.size());
    node.firstGraphic = static_cast<uint32_t>(_graphics.size());
    for (const auto& component : object.components()) {
        if (auto* group = ComponentAs<CanvasGroup>(component.get())) _groups.push_back(group);
        if (auto* graphic = ComponentAs<Graphic>(component.get())) _graphics.push_back(graphic);
    }
    node.groupCount = static_cast<uint32_t>(_groups.size()) - node.firstGroup;
    node.graphicCount = static_cast<uint32_t>(_graphics.size()) - node.firstGraphic;
    // Only objects with a rect are walked into; one that gains a rect later is a new component, and that
    // makes a new copy.
    std::vector<uint32_t> children;
    for (Transform* child : object.transform().children()) {
        GameObject& below = child->gameObject();
        RectTransform* belowRect = nullptr;
        for (const auto& component : below.components()) {
            if ((belowRect = ComponentAs<RectTransform>(component.get())) != nullptr) break;
        }
        if (belowRect != nullptr) children.push_back(Add(below, belowRect));
    }
    node.firstChild = static_cast<uint32_t>(_children.size());
    node.childCount = static_cast<uint32_t>(children.size());
    _children.insert(_children.end(), children.begin(), children.end());
    _nodes[index] = node;
    return index;
}

RectTransform* RaycastTargets::LiveRect(const Node& node) {
    if (node.rect == nullptr || !node.rect->destroyRequested()) return node.rect;
    return node.object->GetComponent<RectTransform>();
}

// Whether the object's canvas groups, with those above it, keep raycasts off it: CanvasGroup::BlocksRaycasts
// carried down the walk instead of climbing to the root for each graphic.
bool RaycastTargets::RaycastsBlockedAt(const Node& node, bool blockedAbove) const {
    bool blocks = true, ignoresParents = false;
    for (uint32_t i = node.firstGroup; i < node.firstGroup + node.groupCount; ++i) {
        const CanvasGroup* group = _groups[i];
        if (group->destroyRequested() || !group->isActiveAndEnabled()) continue;
        blocks = blocks && group->blocksRaycasts;
        ignoresParents = ignoresParents || group->ignoreParentGroups;
    }
    return !blocks || (blockedAbove && !ignoresParents);
}

// Backwards through the draw order, children before their parent and the last first: the first graphic met
// that takes the point is the topmost. Under a group that blocks no raycasts only a group that ignores its
// parents can let a hit through again: while there is none such a subtree is passed over, and when there
// is one it is walked without working out placements.
bool RaycastTargets::Find(const Node& node, const LazyPlacement& placement, bool blocked,
                          bool groupsMayUnblock, Vector2 screenPoint, RaycastResult& hit) const {
    // The caller has seen that the object is active, not going, and not kept off by its groups for good.
    for (uint32_t i = node.firstChild + node.childCount; i-- > node.firstChild;) {
        const Node& below = _nodes[_children[i]];
        if (!below.object->activeInHierarchy() || below.object->destroyRequested()) continue;
        const bool belowBlocked = RaycastsBlockedAt(below, blocked);
        if (belowBlocked && !groupsMayUnblock) continue;
        const RectTransform* rect = LiveRect(below);
        if (rect == nullptr) continue;
        const LazyPlacement belowPlacement{&placement, rect, std::nullopt};
        if (Find(below, belowPlacement, belowBlocked, groupsMayUnblock, screenPoint, hit)) return true;
    }
    if (blocked) return false;
    const bool hasRect = placement.rect != nullptr || LiveRect(node) != nullptr;
    for (uint32_t i = node.firstGraphic + node.graphicCount; i-- > node.firstGraphic && hasRect;) {
        Graphic* graphic = _graphics[i];
        if (graphic->destroyRequested() || !graphic->enabled() || !graphic->raycastTarget) continue;
        if (!placement.get().Contains(screenPoint)) continue;
        if (!graphic->IsRaycastLocationValid(screenPoint, nullptr)) continue;
        hit = {node.object, graphic};
        return true;
    }
    return false;
}

RaycastResult RaycastTargets::Topmost(Vector2 screenPoint) {
    const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    if (!Holds(canvases)) Build(canvases);
    const bool groupsMayUnblock = CanvasGroup::AnyIgnoresParentGroups();
    RaycastResult hit;
    for (size_t i = _roots.size(); i-- > 0;) {
        const Root& root = _roots[i];
        const Node& node = _nodes[root.node];
        if (!node.object->activeInHierarchy() || node.object->destroyRequested()) continue;
        const bool blocked = !CanvasGroup::BlocksRaycasts(*node.object);
        if (blocked && !groupsMayUnblock) continue;
        const LazyPlacement placement{nullptr, nullptr,
                                      UiPlacement{root.canvas->localToScreenMatrix(), root.canvas->rect()}};
        if (Find(node, placement, blocked, groupsMayUnblock, screenPoint, hit)) return hit;
    }
    return {};
}
