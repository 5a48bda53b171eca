#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Material;
class Rigidbody;
struct Template;
class TubeRenderer;

// The tools' cable: a chain of jointed segments hung from the current tool, drawn as a tube through them.
class Rope : public Component {
public:
    const Template* RoapSegmentTemplate = nullptr;
    Material* CableMaterial = nullptr;
    float Radius = 0.05f;
    int SegmentsCount = 10;
    float SegmentLength = 1;
    float SegmentMass = 0.05f;
    float AngularDrag = 1;
    float Spring = 50;
    float Damper = 0.5f;
    float TwistLimit = 10;  // degrees
    Vector3 BasePosition;

    void Awake() override;
    void Update() override;

    void OnToolTargetRegistered(Rigidbody* anchor);
    void OnStageFinished();

    bool initialized() const { return _Initialized; }
    Rigidbody* toolTarget() const { return _toolTarget; }
    TubeRenderer* tube() const { return _tube; }
    const std::vector<Ref<Transform>>& ropeSegments() const { return _ropeSegments; }
    const std::vector<Ref<Rigidbody>>& segmentsRb() const { return _segmentsRb; }
    const std::vector<Vector3>& segmentsPositions() const { return _segmentsPositions; }

private:
    bool Initialize();
    void SetupSegments();
    // A rope that is not drawn rests where it hung, asleep and out of the steps, until it is shown again;
    // its joints stay as they were made, so it hangs as before once it swings on.
    void Rest();

    Ref<Rigidbody> _toolTarget;
    Ref<Transform> _toolTargetTransform;
    Ref<TubeRenderer> _tube;
    Ref<Transform> _segmentsParent;
    std::vector<Vector3> _segmentsPositions;
    std::vector<Ref<Transform>> _ropeSegments;
    std::vector<Ref<Rigidbody>> _segmentsRb;
    bool _Initialized = false;
    bool _hidden = false;
    std::vector<Subscription> _subscriptions;
};
