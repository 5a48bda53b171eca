/*
 * Holds the chosen side and jaw between position events, because near the centre the next choice
 * depends on the last one.
 */
#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Subscription.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

struct ToolsConfig;
struct ToolsSetConfig;

// Turns the tool part it sits on to face the side and the jaw of the mouth the tool is over.
class ToolRotationSwapper : public Component {
public:
    ToothIssueDefinition fixedIssue = ToothIssueDefinition::None;

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;

    void OnPositionChanged(float horizontal, float vertical);
    // Returns nullptr when no config set is reachable, and the callers then leave the rotation as
    // it is.
    ToolsConfig* GetCurrentConfig();

    bool isRight() const { return _isRight; }
    bool isUp() const { return _isUp; }
    Vector3 targetVectorRotation() const { return _targetVectorRotation; }
    Quaternion targetRotation() const { return _targetRotation; }

private:
    ToolsSetConfig* _toolSetConfig = nullptr;
    Ref<Transform> _transformCached;
    bool _isRight = true;
    bool _isUp = false;
    Quaternion _targetRotation = Quaternion::identity;
    // Euler angles behind _targetRotation: y is the swing within a side, z the jaw's own rotation.
    Vector3 _targetVectorRotation;
    std::vector<Subscription> _subscriptions;
};
