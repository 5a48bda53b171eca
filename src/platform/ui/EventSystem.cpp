/*
 * Turns the frame's pointer input into press, drag, click and hover calls on interface objects.
 * Process finds the topmost object under the pointer; Press then picks who takes the press and the
 * drag, Move follows the pointer, and Release ends the gesture and clears it. These steps share
 * _data, _pressing and the hovered list, and Forget takes an object out of that state so that
 * later steps find null in its place. Raycasts can also be asked for directly, as the topmost hit
 * or as a list.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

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
#include "platform/ui/UiPlacement.h"

namespace {

// Objects the pointer is over, from the topmost target up to its canvas. Never freed: objects destroyed
// at exit still forget themselves here.
std::vector<GameObject*>& Hovered() {
    static auto* hovered = new std::vector<GameObject*>();
    return *hovered;
}

// Handler interfaces stand apart from the component base, hence the dynamic_cast across. Disabled
// components are left out, so an object whose only handler is disabled lets the event go to an
// ancestor.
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

// The nearest object, from the target upwards, that can take the event: a press on a label inside
// a button reaches the button when the label has no such handler.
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
    // Done before the early return, so the position stays current while idle and the first delta
    // of a press covers one frame only.
    _data.delta = position - _data.position;
    _data.position = position;
    const bool pressed = frame.pointerPressed && !_pressing;
    // A pointer found up with no release reported also ends the gesture, which would otherwise
    // stay open.
    const bool released = frame.pointerReleased || (_pressing && !frame.pointerDown && !frame.pointerPressed);
    // With no press under way there is no raycast, and so no hover.
    if (!pressed && !_pressing && !released) return;

    GameObject* target = TopmostAt(position);
    _data.pointerCurrentRaycast = target;
    if (pressed)
        Press(target);
    else if (!released)
        Move(target);
    // When a tap begins and ends within one frame, Press has just set _pressing, so Release runs
    // too.
    if (released && _pressing) Release(target);
}

void EventSystem::Press(GameObject* target) {
    _pressing = true;
    _data.pressPosition = _data.position;
    _data.pointerPressRaycast = target;
    _data.eligibleForClick = true;
    _data.dragging = false;
    UpdateHover(target);
    // A down handler anywhere up the chain is preferred to a nearer click handler. The fallback
    // lets an object that takes only clicks become pointerPress, which Release needs for a click.
    GameObject* press = EventHandler<IPointerDownHandler>(target);
    if (press == nullptr) press = EventHandler<IPointerClickHandler>(target);
    _data.pointerPress = press;
    _data.pointerDrag = EventHandler<IDragHandler>(target);
    Execute<IPointerDownHandler>(press, [](IPointerDownHandler& h) { h.OnPointerDown(_data); });
}

void EventSystem::Move(GameObject* target) {
    UpdateHover(target);
    if (_data.pointerDrag == nullptr) return;
    // Measured from the press position, not from the last frame, so a slow drag counts too: at a
    // threshold of 10, moving from (100, 100) to (106, 108) is a distance of 10 and starts the
    // drag.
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
    // pointerDrag is tested again because OnBeginDrag may have led to Forget, which clears it. A
    // resting pointer sends no OnDrag.
    if (_data.dragging && _data.pointerDrag != nullptr && _data.delta.sqrMagnitude() > 0) {
        Execute<IDragHandler>(_data.pointerDrag, [](IDragHandler& h) { h.OnDrag(_data); });
    }
}

void EventSystem::Release(GameObject* target) {
    GameObject* press = _data.pointerPress;
    Execute<IPointerUpHandler>(press, [](IPointerUpHandler& h) { h.OnPointerUp(_data); });
    // The click needs a release over the pressed object, or over a descendant whose nearest click
    // handler is that object.
    if (press != nullptr && _data.eligibleForClick && EventHandler<IPointerClickHandler>(target) == press) {
        Execute<IPointerClickHandler>(press, [](IPointerClickHandler& h) { h.OnPointerClick(_data); });
    }
    if (_data.dragging && _data.pointerDrag != nullptr) {
        Execute<IEndDragHandler>(_data.pointerDrag, [](IEndDragHandler& h) { h.OnEndDrag(_data); });
    }
    // Cleared last, since the handlers above are passed _data.
    _pressing = false;
    _data.pointerPress = nullptr;
    _data.pointerDrag = nullptr;
    _data.pointerPressRaycast = nullptr;
    _data.dragging = false;
    _data.eligibleForClick = false;
    // Hover lasts only as long as the press, so whatever is still hovered gets its exit here.
    UpdateHover(nullptr);
}

// Hovered() is replaced before handlers run, so a Forget they cause edits the new list while the
// loops walk local copies. Going from icon, button, canvas to label, button, canvas sends an exit
// to the icon and an enter to the label; the shared button and canvas hear nothing.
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

// The graphics of the object and of its rect children, in draw order (as Canvas::GraphicsInDrawOrder
// collects them), that take the point.
void CollectHits(GameObject& object, const UiPlacement& placement, Vector2 screenPoint,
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
        // A miss here rules out only this graphic: children are still walked, as they may lie
        // outside their parent's rect.
        if (!placement.Contains(screenPoint)) continue;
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
        CollectHits(child->gameObject(), UiPlacement::In(placement, *rect), screenPoint, hits);
    }
}

}  // namespace

RaycastResult EventSystem::RaycastTopmost(Vector2 screenPoint) {
    return _targets.Topmost(screenPoint);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        CollectHits(canvas->gameObject(), {canvas->localToScreenMatrix(), canvas->rect()}, screenPoint, hits);
    }
    // Hits were gathered in draw order, so reversing puts the topmost first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

bool EventSystem::IsPointerOverUI() {
    return RaycastTopmost(Input::frame().pointerPosition).gameObject != nullptr;
}

// With pointerPress cleared, a gesture in progress runs on to its release without an up or a click
// for that object.
void EventSystem::Forget(GameObject* object) {
    if (_data.pointerPress == object) _data.pointerPress = nullptr;
    if (_data.pointerDrag == object) _data.pointerDrag = nullptr;
    if (_data.pointerPressRaycast == object) _data.pointerPressRaycast = nullptr;
    if (_data.pointerCurrentRaycast == object) _data.pointerCurrentRaycast = nullptr;
    std::erase(Hovered(), object);
    RaycastTargets::Forget();
}

// Drops a gesture silently: no up, end of drag or exit is sent.
void EventSystem::Reset() {
    _data = PointerEventData{};
    _pressing = false;
    _pixelDragThreshold = defaultDragThreshold;
    Hovered().clear();
    _targets.Clear();
}
