#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Camera;
class Transform;
struct CameraConfig;

// Turns the camera rig left and right to follow the tool across the mouth during a stage, narrows the
// child camera's view while the tool works, and tells the tutorial when the rig is back at the centre.
class CameraController : public Component {
public:
    static inline Event<> OnWaitingStop{"CameraController.OnWaitingStop"};

    // Set by the tutorial: nothing moves while it holds the camera.
    bool lockMove_Guide = false;
    // The tutorial waits for the rig to come back to the centre.
    bool waitingStop = false;

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;

    void LockMove(bool forceStopCamMove);

    Camera* camera() const { return _camera; }

private:
    CameraConfig* _config = nullptr;
    Ref<Transform> _transformCached;
    Ref<Camera> _camera;
    bool _focused = false;
    bool _followingTool = false;
    // Where the tool is across the screen, 0 at the left edge.
    float _currentPositionX = 0.5f;
    std::vector<Subscription> _subscriptions;
};
