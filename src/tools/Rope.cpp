/*
 * Builds a chain of rigid bodies linked by character joints, hangs it from the current tool's
 * anchor and passes the segment positions to a tube renderer. The first anchor builds the chain
 * through Initialize; later ones reuse the segments and only run SetupSegments again. Update holds
 * segment 0 at the anchor while physics moves the others. A null anchor or a finished stage hides
 * the tube and puts the bodies to sleep until another anchor arrives.
 */
#include "tools/Rope.h"

#include <fmt/format.h>

#include "flow/StagesController.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Transform.h"
#include "tools/RopeToolTargetController.h"
#include "tools/TubeRenderer.h"

void Rope::Awake() {
    _subscriptions.push_back(RopeToolTargetController::RegisterRopeToolTarget.Subscribe(
        [this](Rigidbody* anchor) { OnToolTargetRegistered(anchor); }));
    _subscriptions.push_back(
        StagesController::StageFinished.Subscribe([this](int, bool, bool) { OnStageFinished(); }));
}

void Rope::OnToolTargetRegistered(Rigidbody* anchor) {
    _toolTarget = anchor;
    if (anchor == nullptr) {
        _toolTargetTransform = nullptr;
        // The tube is looked up in Initialize, so it is still null if no anchor has come before.
        if (_tube != nullptr) _tube->ToggleRendering(false);
        Rest();
        return;
    }
    // Has to be set before the build or the setup below, as both read the anchor's position from
    // it.
    _toolTargetTransform = &anchor->transform();
    if (!_Initialized) {
        if (!Initialize()) {
            // A failed build leaves _Initialized false, so the next anchor tries again from the
            // start.
            _toolTarget = nullptr;
            _toolTargetTransform = nullptr;
            return;
        }
    } else {
        SetupSegments();
    }
    _tube->ToggleRendering(true);
    _hidden = false;
}

void Rope::OnStageFinished() {
    if (_tube != nullptr) _tube->ToggleRendering(false);
    Rest();
}

void Rope::Rest() {
    _hidden = true;
    for (Rigidbody* body : _segmentsRb) {
        if (body != nullptr) body->Sleep();
    }
}

bool Rope::Initialize() {
    if (RoapSegmentTemplate == nullptr || SegmentsCount < 1) {
        Log::Error(fmt::format("Rope '{}' needs a segment template and at least one segment, has {}", name(),
                               SegmentsCount));
        return false;
    }
    _tube = GetComponentInChildren<TubeRenderer>(true);
    if (_tube == nullptr) {
        Log::Error(fmt::format("Rope '{}' has no TubeRenderer under it", name()));
        return false;
    }
    // Set only after the last check that can fail, so a true value means the tube was found.
    _Initialized = true;
    _tube->SetSides(8);
    _tube->UpdateMaterial(CableMaterial);
    _tube->ToggleRendering(false);
    _segmentsParent = &_tube->transform();

    _ropeSegments.clear();
    _segmentsRb.clear();
    const Vector3 top = _toolTargetTransform->position();
    for (int i = 0; i < SegmentsCount; ++i) {
        GameObject& segment = Instantiate(*RoapSegmentTemplate, _segmentsParent);
        Transform& t = segment.transform();
        Vector3 scale = t.localScale();
        scale.y *= SegmentLength;
        t.SetLocalScale(scale);
        Rigidbody* body = segment.GetComponent<Rigidbody>();
        if (body == nullptr) body = &segment.AddComponent<Rigidbody>();
        // Index i means the same segment in both vectors, which SetupSegments relies on.
        _ropeSegments.push_back(&t);
        _segmentsRb.push_back(body);
        // The joints sit at local y 1 and -1, so under an unscaled parent a segment is 2 * scale.y
        // long. With scale.y at 0.5 the segments start 0, 1 and 2 units below the anchor.
        t.SetPosition(top + Vector3::down * (2 * scale.y * static_cast<float>(i)));
    }
    // Needs the complete list of bodies, since each joint after the first connects to the body
    // before it.
    SetupSegments();
    // Sized once here, because Update writes the points by index and does not grow the vector.
    _segmentsPositions.assign(static_cast<size_t>(SegmentsCount), Vector3::zero);
    return true;
}

void Rope::SetupSegments() {
    for (size_t i = 0; i < _segmentsRb.size(); ++i) {
        Rigidbody& body = *_segmentsRb[i];
        body.mass = SegmentMass;
        body.angularDrag = AngularDrag;
        // One joint per segment, re-aimed at every registration: a chain that kept its earlier joints
        // would stay tied to every anchor it ever hung from.
        CharacterJoint* joint = body.GetComponent<CharacterJoint>();
        if (joint == nullptr) joint = &body.gameObject().AddComponent<CharacterJoint>();
        joint->swingLimitSpring = {Spring, Damper};
        // The limit works both ways: a TwistLimit of 10 allows from -10 to 10 degrees.
        joint->lowTwistLimit.limit = -TwistLimit;
        joint->highTwistLimit.limit = TwistLimit;
        // Explicit connected anchors: the joints connect at the next physics step, by which time the tools
        // controller may already have moved the anchor and with it the first segment.
        joint->autoConfigureConnectedAnchor = false;
        if (i == 0) {
            joint->anchor = Vector3::zero;
            joint->connectedAnchor = Vector3::zero;
            _ropeSegments[0]->SetPosition(_toolTargetTransform->position());
            joint->connectedBody = _toolTarget;
            // Kinematic, so the weight of the chain cannot pull this segment off the anchor; its
            // place comes from SetPosition here and in Update.
            body.isKinematic = true;
        } else {
            // A segment's top on the bottom of the one before it: end to end.
            joint->anchor = Vector3::up;
            joint->connectedAnchor = Vector3::down;
            joint->connectedBody = _segmentsRb[i - 1];
        }
    }
}

void Rope::Update() {
    // A hidden rope is not drawn, and moving its first segment would only wake the chain.
    if (!_Initialized || _hidden || _toolTarget == nullptr || _ropeSegments.empty()) return;
    _ropeSegments[0]->SetPosition(_toolTargetTransform->position());
    // Points are offsets from the tube's position: with the tube at height 2, a segment at height
    // 1.5 gives a y of -0.5.
    const Vector3 origin = _segmentsParent->position();
    for (size_t i = 0; i < _ropeSegments.size(); ++i)
        _segmentsPositions[i] = _ropeSegments[i]->position() - origin;
    _tube->SetPoints(_segmentsPositions, Radius, Color::white);
}
