#pragma once

#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/RaycastTargets.h"

class GameObject;

// Routes the pointer to the interface once a frame, right after input is read (the engine calls Process).
// A press goes to the topmost raycast target under it, then to the nearest object from that target up to
// its canvas with a press handler (or else a click handler); a target with neither above it swallows the
// press. The release goes to the object that took the press, and clicks it when the pointer is released
// over that same object. Hover follows the pointer only while it is held, as a finger does.
class EventSystem {
public:
    // Engine: once a frame, after Input::BeginFrame.
    static void Process();
    static void Reset();

    // Raycast targets under the screen point, topmost first: active, enabled Graphics with raycastTarget
    // whose rect (rotated and scaled) contains the point and whose canvas groups block raycasts.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The first of RaycastAll's hits, or an empty result: the search stops at it.
    static RaycastResult RaycastTopmost(Vector2 screenPoint);
    // Something raycastable is under the pointer's current position.
    static bool IsPointerOverUI();

    // How far a press must move, in pixels, before it becomes a drag.
    static float pixelDragThreshold() { return _pixelDragThreshold; }
    static void SetPixelDragThreshold(float pixels) { _pixelDragThreshold = pixels < 0 ? 0 : pixels; }

    // The object that took the current press, or nullptr.
    static GameObject* pointerPress() { return _data.pointerPress; }

    // RectTransform and Canvas: the object is going away; drop every reference to it.
    static void Forget(GameObject* object);

private:
    static void Press(GameObject* target);
    static void Move(GameObject* target);
    static void Release(GameObject* target);
    static void UpdateHover(GameObject* target);

    static constexpr float defaultDragThreshold = 10.0f;
    static inline PointerEventData _data;
    static inline RaycastTargets _targets;
    static inline bool _pressing = false;
    static inline float _pixelDragThreshold = defaultDragThreshold;
};
