/*
 * Counter-rotates the model in LateUpdate, once the mover's Update has settled the frame's yaw.
 */
#include "tools/ToolFacing.h"

#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tools/ToolMover.h"

void ToolFacing::Awake() {
    _mover = gameObject().GetComponentInParent<ToolMover>();
}

void ToolFacing::LateUpdate() {
    if (_mover == nullptr) return;
    // The mover's turn is its logic position's yaw.
    const float turn = _mover->GetCurrentLogicPosition().x;
    // A turn of 40 with lean 0.3 gives -28, leaving 12 degrees.
    transform().SetLocalRotation(Quaternion::Euler(0, -turn * (1 - lean), 0));
}
