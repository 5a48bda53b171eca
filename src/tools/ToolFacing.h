#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class ToolMover;

// Keeps a tool's model pointing out of the mouth towards the player whichever way the tool has turned
// round the arch. The tool turns about a point behind the front teeth, so at the side teeth its own line
// would run out through the cheek, out of sight; turned back, it comes in through the open mouth and only
// leans a little towards its side.
class ToolFacing : public Component {
public:
    // The share of the tool's turn the model keeps.
    float lean = 0.3f;

    void Awake() override;
    void LateUpdate() override;

private:
    Ref<const ToolMover> _mover;
};
