#pragma once

#include "platform/events/Event.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Camera;

// The point where the tool's activation timer is drawn, following the tool on screen.
class ToolActivationTimerPivot : public Component {
public:
    static inline Event<Vector3> PositionChanged{"ToolActivationTimerPivot.PositionChanged"};

    void Awake() override;
    void Update() override;

private:
    Ref<Transform> _transformCached;
    Ref<Camera> _targetCamera;
};
