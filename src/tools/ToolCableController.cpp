/*
 * Resets the segment's position after the frame's Update calls have run.
 */
#include "tools/ToolCableController.h"

#include "platform/scene/Transform.h"

void ToolCableController::LateUpdate() {
    if (sceneAttachedSegment == nullptr) return;
    sceneAttachedSegment->SetPosition({0, -4, -5});
}
