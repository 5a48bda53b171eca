#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class SpriteRenderer;
struct CameraConfig;
struct ToolsConfig;
struct ToolsSetConfig;

// Moves the tool with the player's finger within the mouth's bounds.
class Renderer;

class ToolMover : public Component {
public:
    static inline Event<float, float> ToolNormalizedPositionChanged{
        "ToolMover.ToolNormalizedPositionChanged"};

    ToothIssueDefinition fixedIssue = ToothIssueDefinition::None;
    // The aiming pivot, a child carrying the aiming circle's sprite.
    Ref<Transform> toolTeethPivot;
    // Held by the tutorial guide, apart from the game's own lock.
    bool lockMove_Guide = false;

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

    void LockMovement();
    void UnlockMovement();
    void UnlockMovement(float x, float y);
    Vector2 GetCurrentLogicPosition() const { return {_currentPositionX, _currentPositionY}; }
    // nullptr when no set of records is reachable or it has none for this issue.
    ToolsConfig* GetCurrentConfig();
    void RefreshPosition();
    void LockMove(bool value, bool forceStopCamMove);

    Transform& TransformCached();
    bool canMove() const { return _canMove; }
    float currentHorizontalSpeed() const { return _currentHorizontalSpeed; }
    float currentVerticalSpeed() const { return _currentVerticalSpeed; }
    float lastHorizontalSpeed() const { return _lastHorizontalSpeed; }
    float lastVerticalSpeed() const { return _lastVerticalSpeed; }

private:
    void OnToolWorking(bool working);
    void OnRemovingStarted();
    void OnRemoved();
    void OnMoveLockRequested(bool lock);
    void OnStageFinished();
    void SetGains(bool working);
    void SetPivotShown(bool shown);
    // While a dead tooth is pulled the extractor's view on the tooth stands in for the tool: the tool's
    // own model is hidden, its contact kept, so that it does not cover the tooth.
    void SetModelShown(bool shown);

    ToolsSetConfig* _toolSetConfig = nullptr;
    CameraConfig* _cameraConfig = nullptr;
    bool _canMove = true;
    // The pointer of the previous frame belongs to this touch; false until the mover has seen the finger
    // down since it was last locked or hidden, so a touch held through a swap or a lock does not count
    // the finger's travel meanwhile as a drag.
    bool _tracking = false;
    float _currentPositionX = 0;
    float _currentPositionY = 0;
    Ref<Transform> _transformCached;
    std::vector<Ref<Renderer>> _hiddenRenderers;
    Vector3 _previousPosition;
    Ref<SpriteRenderer> _targetRenderer;
    float _currentHorizontalSpeed = 0;
    float _currentVerticalSpeed = 0;
    float _lastHorizontalSpeed = 0;
    float _lastVerticalSpeed = 0;
    std::vector<Subscription> _subscriptions;
};
