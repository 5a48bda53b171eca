/*
 * Moves one segment of a simple cable to the anchor last announced through RegisterRopeToolTarget.
 * An anchor shows the object, while a null anchor or the end of a stage hides it.
 */
#include "tools/Cable.h"

#include <fmt/format.h>

#include "flow/StagesController.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tools/RopeToolTargetController.h"

void Cable::Awake() {
    if (ControllSegment == nullptr) Log::Error(fmt::format("Cable '{}' has no segment to move", name()));
    _subscriptions.push_back(RopeToolTargetController::RegisterRopeToolTarget.Subscribe(
        [this](Rigidbody* anchor) { OnToolTargetRegistered(anchor); }));
    _subscriptions.push_back(StagesController::StageFinished.Subscribe(
        [this](int, bool, bool) { gameObject().SetActive(false); }));
}

void Cable::OnToolTargetRegistered(Rigidbody* anchor) {
    _toolTarget = anchor;
    if (anchor == nullptr) {
        // Cleared together with the target, so LateUpdate stops following the previous tool's
        // anchor.
        _toolTargetTransform = nullptr;
        gameObject().SetActive(false);
        return;
    }
    _toolTargetTransform = &anchor->transform();
    gameObject().SetActive(true);
}

void Cable::LateUpdate() {
    if (_toolTargetTransform == nullptr || ControllSegment == nullptr) return;
    // Only the position is copied; the segment keeps its own rotation.
    ControllSegment->SetPosition(_toolTargetTransform->position());
}
