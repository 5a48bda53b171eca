#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/RaycastResult.h"

class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;
struct UiPlacement;

// The topmost raycast target under a point, found on a copy of the root canvases' trees that keeps, for
// each object with a rect, its rect, canvas groups, graphics and rect children: the pointer is tested every
// frame it is held, and walking the objects' components for those, class by class, cost far more than the
// test. What the copy holds changes only when an interface object gains a component, a subtree that holds
// one moves in the hierarchy (Scene::interfaceVersion), or a rect, group, graphic or canvas goes; everything that may change from frame to frame
// (activity, enabled flags, the groups' and graphics' switches, rects and poses) is read live at each test.
class RaycastTargets {
public:
    // The hit EventSystem::RaycastTopmost gives: the first graphic, topmost first, that takes the point.
    RaycastResult Topmost(Vector2 screenPoint);
    // A rect, group, graphic or canvas is going away: the copy no longer holds.
    static void Forget() { ++_forgotten; }
    void Clear();

private:
    struct Node {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;                // the object's first, which may be going
        uint32_t firstChild = 0, childCount = 0;      // in _children
        uint32_t firstGroup = 0, groupCount = 0;      // in _groups
        uint32_t firstGraphic = 0, graphicCount = 0;  // in _graphics, in the object's order
    };
    struct Root {
        Canvas* canvas = nullptr;
        uint64_t scene = 0, sceneVersion = 0;
        uint32_t node = 0;
    };
    struct LazyPlacement;

    bool Holds(const std::vector<Canvas*>& canvases) const;
    void Build(const std::vector<Canvas*>& canvases);
    uint32_t Add(GameObject& object, RectTransform* rect);
    bool Find(const Node& node, const LazyPlacement& placement, bool blocked, bool groupsMayUnblock,
              Vector2 screenPoint, RaycastResult& hit) const;
    bool RaycastsBlockedAt(const Node& node, bool blockedAbove) const;
    static RectTransform* LiveRect(const Node& node);

    std::vector<Root> _roots;
    std::vector<Node> _nodes;
    std::vector<uint32_t> _children;
    std::vector<CanvasGroup*> _groups;
    std::vector<class Graphic*> _graphics;
    uint64_t _builtAt = 0;
    bool _built = false;
    static inline uint64_t _forgotten = 0;
};
