#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// Pins the far end of a tool's own cable to its fixed place in the scene, whatever the tool does.
class ToolCableController : public Component {
public:
    Ref<Transform> sceneAttachedSegment;

    void LateUpdate() override;
};
