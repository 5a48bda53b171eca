#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/RectTransform.h"

namespace {

// Objects the pointer is over, from the topmost target up to its canvas. Never freed: objects destroyed
// at exit still forget themselves here.
std::vector<GameObject*>& Hovered() {
    static auto* hovered = new std::vector<GameObject*>();
    return *hovered;
}

template <class Handler>
std::vector<Handler*> HandlersOn(GameObject& object) {
    std::vector<Handler*> handlers;
    for (const auto& component : object.components()) {
        if (component->destroyRequested() || !component->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(component.get())) handlers.push_back(handler);
    }
    return handlers;
}

template <class Handler>
bool CanHandle(GameObject& object) {
    return !HandlersOn<Handler>(object).empty();
}

// Sends the event to every handler on the object; false when there was none.
template <class Handler, class Call>
bool Execute(GameObject* object, Call call) {
    if (object == nullptr) return false;
    const std::vector<Handler*> handlers = HandlersOn<Handler>(*object);
    for (Handler* handler : handlers) call(*handler);
    return !handlers.empty();
}

// The object and its ancestors up to the root canvas that lays it out.
std::vector<GameObject*> ChainToCanvas(GameObject* object) {
    std::vector<GameObject*> chain;
    if (object == nullptr) return chain;
    Canvas* canvas = Canvas::RootCanvasOf(*object);
    for (Transform* t = &object->transform(); t != nullptr; t = t->parent()) {
        chain.push_back(&t->gameObject());
        if (canvas != nullptr && &t->gameObject() == &canvas->gameObject()) break;
    }
    return chain;
}

template <class Handler>
GameObject* EventHandler(GameObject* target) {
    for (GameObject* object : ChainToCanvas(target)) {
        if (CanHandle<Handler>(*object)) return object;
    }
    return nullptr;
}

GameObject* TopmostAt(Vector2 point) { return EventSystem::RaycastTopmost(point).gameObject; }

}  // namespace

void EventSystem::Process() {
    const InputFrame& frame = Input::frame();
    const Vector2 position = frame.pointerPosition;
    _data.delta = position - _data.position;
    _data.position = position;
    const bool pressed = frame.pointerPressed && !_pressing;
    const bool released = frame.pointerReleased || (_pressing && !frame.pointerDown && !frame.pointerPressed);
    if (!pressed && !_pressing && !released) return;

    GameObject* target = TopmostAt(position);
    _data.pointerCurrentRaycast = target;
    if (pressed)
        Press(target);
    else if (!released)
        Move(target);
    if (released && _pressing) Release(target);
}

void EventSystem::Press(GameObject* target) {
    _pressing = true;
    _data.pressPosition = _data.position;
    _data.pointerPressRaycast = target;
    _data.eligibleForClick = true;
    _data.dragging = false;
    UpdateHover(target);
    GameObject* press = EventHandler<IPointerDownHandler>(target);
    if (press == nullptr) press = EventHandler<IPointerClickHandler>(target);
    _data.pointerPress = press;
    _data.pointerDrag = EventHandler<IDragHandler>(target);
    Execute<IPointerDownHandler>(press, [](IPointerDownHandler& h) { h.OnPointerDown(_data); });
}

void EventSystem::Move(GameObject* target) {
    UpdateHover(target);
    if (_data.pointerDrag == nullptr) return;
    if (!_data.dragging && Vector2::Distance(_data.position, _data.pressPosition) >= _pixelDragThreshold) {
        _data.dragging = true;
        Execute<IBeginDragHandler>(_data.pointerDrag, [](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
        // A drag taken by another object than the pressed one cancels the press.
        if (_data.pointerPress != _data.pointerDrag) {
            Execute<IPointerUpHandler>(_data.pointerPress,
                                       [](IPointerUpHandler& h) { h.OnPointerUp(_data); });
            _data.pointerPress = nullptr;
            _data.eligibleForClick = false;
        }
    }
    if (_data.dragging && _data.pointerDrag != nullptr && _data.delta.sqrMagnitude() > 0) {
        Execute<IDragHandler>(_data.pointerDrag, [](IDragHandler& h) { h.OnDrag(_data); });
    }
}

void EventSystem::Release(GameObject* target) {
    GameObject* press = _data.pointerPress;
    Execute<IPointerUpHandler>(press, [](IPointerUpHandler& h) { h.OnPointerUp(_data); });
    if (press != nullptr && _data.eligibleForClick && EventHandler<IPointerClickHandler>(target) == press) {
        Execute<IPointerClickHandler>(press, [](IPointerClickHandler& h) { h.OnPointerClick(_data); });
    }
    if (_data.dragging && _data.pointerDrag != nullptr) {
        Execute<IEndDragHandler>(_data.pointerDrag, [](IEndDragHandler& h) { h.OnEndDrag(_data); });
    }
    _pressing = false;
    _data.pointerPress = nullptr;
    _data.pointerDrag = nullptr;
    _data.pointerPressRaycast = nullptr;
    _data.dragging = false;
    _data.eligibleForClick = false;
    UpdateHover(nullptr);
}

void EventSystem::UpdateHover(GameObject* target) {
    const std::vector<GameObject*> next = ChainToCanvas(target);
    const std::vector<GameObject*> previous = Hovered();
    Hovered() = next;
    for (GameObject* object : previous) {
        if (std::find(next.begin(), next.end(), object) != next.end()) continue;
        Execute<IPointerExitHandler>(object, [](IPointerExitHandler& h) { h.OnPointerExit(_data); });
    }
    for (GameObject* object : next) {
        if (std::find(previous.begin(), previous.end(), object) != previous.end()) continue;
        Execute<IPointerEnterHandler>(object, [](IPointerEnterHandler& h) { h.OnPointerEnter(_data); });
    }
}

namespace {

// Where a rect lies on the screen, worked out from its parent's as the walk goes down the canvas: asking
// each RectTransform would climb to the canvas again for every graphic, and twice more for its size and
// its pivot's place. The figures are those RectTransform gives, made in the same order.
struct Placement {
    Matrix4x4 toScreen;
    Rect rect;
};

Placement PlacementIn(const Placement& parent, const RectTransform& rect) {
    const Vector2 size = Vector2::Scale(parent.rect.size(), rect.anchorMax - rect.anchorMin) + rect.sizeDelta;
    const Vector2 anchor = rect.anchorMin + Vector2::Scale(rect.anchorMax - rect.anchorMin, rect.pivot);
    const Vector2 pivot = parent.rect.position() + Vector2::Scale(parent.rect.size(), anchor) + rect.anchoredPosition;
    const Transform& t = rect.gameObject().transform();
    // A flat rect has no depth to scale; a z scale of 1 keeps the matrix invertible for hit tests.
    const Vector3 scale(t.localScale().x, t.localScale().y, 1.0f);
    return {parent.toScreen * Matrix4x4::TRS(pivot, t.localRotation(), scale),
            {-rect.pivot.x * size.x, -rect.pivot.y * size.y, size.x, size.y}};
}

// RectTransformUtility::RectangleContainsScreenPoint on a placement already known.
bool Contains(const Placement& placement, Vector2 screenPoint) {
    // The rect shows on the screen as the parallelogram of its corners, which most points lie well outside
    // of: the box round the corners turns them away without the inverse. A pixel's slack, for the rounding
    // of the two ways there, keeps the edges, which count as inside.
    const Rect& r = placement.rect;
    const Vector3 corners[] = {placement.toScreen.MultiplyPoint3x4({r.x, r.y, 0}),
                               placement.toScreen.MultiplyPoint3x4({r.xMax(), r.y, 0}),
                               placement.toScreen.MultiplyPoint3x4({r.x, r.yMax(), 0}),
                               placement.toScreen.MultiplyPoint3x4({r.xMax(), r.yMax(), 0})};
    float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
    for (const Vector3& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    constexpr float slack = 1.0f;
    if (screenPoint.x < left - slack || screenPoint.x > right + slack || screenPoint.y < bottom - slack ||
        screenPoint.y > top + slack)
        return false;
    if (std::abs(placement.toScreen.determinant()) < 1e-12f) return false;
    const Matrix4x4 toLocal = placement.toScreen.inverse();
    const Vector3 origin = toLocal.MultiplyPoint3x4(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    const Vector3 direction = toLocal.MultiplyVector(Vector3::forward);
    if (std::abs(direction.z) < 1e-6f) return false;
    const float t = -origin.z / direction.z;
    const Vector2 local(origin.x + direction.x * t, origin.y + direction.y * t);
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

// The graphics of the object and of its rect children, in draw order (as Canvas::GraphicsInDrawOrder
// collects them), that take the point.
void CollectHits(GameObject& object, const Placement& placement, Vector2 screenPoint,
                 std::vector<RaycastResult>& hits) {
    if (!object.activeInHierarchy() || object.destroyRequested()) return;
    const RectTransform* own = nullptr;
    for (const auto& component : object.components()) {
        if (component->destroyRequested()) continue;
        if (own == nullptr) own = ComponentAs<RectTransform>(component.get());
        auto* graphic = ComponentAs<Graphic>(component.get());
        if (graphic == nullptr || !graphic->enabled() || !graphic->raycastTarget) continue;
        // A graphic without a rect of its own is not hit.
        if (own == nullptr && object.GetComponent<RectTransform>() == nullptr) continue;
        if (!Contains(placement, screenPoint)) continue;
        if (!CanvasGroup::BlocksRaycasts(object)) continue;
        if (!graphic->IsRaycastLocationValid(screenPoint, nullptr)) continue;
        hits.push_back({&object, graphic});
    }
    for (Transform* child : object.transform().children()) {
        // Most of an interface is hidden at any time: no placement is worked out for what is not walked.
        const GameObject& below = child->gameObject();
        if (!below.activeInHierarchy() || below.destroyRequested()) continue;
        const RectTransform* rect = below.GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        CollectHits(child->gameObject(), PlacementIn(placement, *rect), screenPoint, hits);
    }
}

// A placement worked out only when something below asks for it: closed windows stay active, hidden by
// their canvas groups, and most of what is walked never needs its place on the screen.
struct LazyPlacement {
    const LazyPlacement* parent = nullptr;
    const RectTransform* rect = nullptr;
    mutable std::optional<Placement> value;

    const Placement& get() const {
        if (!value) value = PlacementIn(parent->get(), *rect);
        return *value;
    }
};

// Whether the object's canvas groups, with those above it, keep raycasts off it: CanvasGroup::BlocksRaycasts
// carried down the walk instead of climbing to the root for each graphic.
bool RaycastsBlockedAt(const GameObject& object, bool blockedAbove) {
    bool blocks = true, ignoresParents = false;
    for (const auto& component : object.components()) {
        if (component->destroyRequested()) continue;
        const auto* group = ComponentAs<CanvasGroup>(component.get());
        if (group == nullptr || !group->isActiveAndEnabled()) continue;
        blocks = blocks && group->blocksRaycasts;
        ignoresParents = ignoresParents || group->ignoreParentGroups;
    }
    return !blocks || (blockedAbove && !ignoresParents);
}

// CollectHits backwards, children before their parent and the last first: the first graphic it meets that
// takes the point is the topmost. Under a group that blocks no raycasts only a group that ignores its
// parents can let a hit through again: while there is none such a subtree is passed over, and when there
// is one it is walked without working out placements.
bool FindTopmost(GameObject& object, const LazyPlacement& placement, bool blocked, bool groupsMayUnblock,
                 Vector2 screenPoint, RaycastResult& hit) {
    if (!object.activeInHierarchy() || object.destroyRequested()) return false;
    if (blocked && !groupsMayUnblock) return false;
    const auto& children = object.transform().children();
    for (size_t i = children.size(); i-- > 0;) {
        GameObject& below = children[i]->gameObject();
        if (!below.activeInHierarchy() || below.destroyRequested()) continue;
        const RectTransform* rect = below.GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        const LazyPlacement belowPlacement{&placement, rect, std::nullopt};
        if (FindTopmost(below, belowPlacement, RaycastsBlockedAt(below, blocked), groupsMayUnblock, screenPoint, hit))
            return true;
    }
    if (blocked) return false;
    const auto& components = object.components();
    const bool hasRect = placement.rect != nullptr || object.GetComponent<RectTransform>() != nullptr;
    for (size_t i = components.size(); i-- > 0 && hasRect;) {
        Component* component = components[i].get();
        if (component->destroyRequested()) continue;
        auto* graphic = ComponentAs<Graphic>(component);
        if (graphic == nullptr || !graphic->enabled() || !graphic->raycastTarget) continue;
        if (!Contains(placement.get(), screenPoint)) continue;
        if (!graphic->IsRaycastLocationValid(screenPoint, nullptr)) continue;
        hit = {&object, graphic};
        return true;
    }
    return false;
}

}  // namespace

RaycastResult EventSystem::RaycastTopmost(Vector2 screenPoint) {
    const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    const bool groupsMayUnblock = CanvasGroup::AnyIgnoresParentGroups();
    RaycastResult hit;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject& root = (*it)->gameObject();
        const LazyPlacement placement{nullptr, nullptr, Placement{(*it)->localToScreenMatrix(), (*it)->rect()}};
        if (FindTopmost(root, placement, !CanvasGroup::BlocksRaycasts(root), groupsMayUnblock, screenPoint, hit))
            return hit;
    }
    return {};
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        CollectHits(canvas->gameObject(), {canvas->localToScreenMatrix(), canvas->rect()}, screenPoint, hits);
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

bool EventSystem::IsPointerOverUI() {
    return RaycastTopmost(Input::frame().pointerPosition).gameObject != nullptr;
}

void EventSystem::Forget(GameObject* object) {
    if (_data.pointerPress == object) _data.pointerPress = nullptr;
    if (_data.pointerDrag == object) _data.pointerDrag = nullptr;
    if (_data.pointerPressRaycast == object) _data.pointerPressRaycast = nullptr;
    if (_data.pointerCurrentRaycast == object) _data.pointerCurrentRaycast = nullptr;
    std::erase(Hovered(), object);
}

void EventSystem::Reset() {
    _data = PointerEventData{};
    _pressing = false;
    _pixelDragThreshold = defaultDragThreshold;
    Hovered().clear();
}
