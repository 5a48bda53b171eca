/*
 * Builds the scene shared by the rope tests: a segment template, a Rope with its settings, a tube
 * under it and two holders. Nothing is hung until a test calls Register, which sends a body
 * through the same static event the tools use; Segment and WorstGap read the built chain and may
 * be called only after that. The numbers make the segments meet end to end, which lets WorstGap
 * treat a distance between ends as an error.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "flow/StagesController.h"
#include "platform/log/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "support/GameHarness.h"
#include "tools/Rope.h"
#include "tools/RopeToolTargetController.h"
#include "tools/TubeRenderer.h"

inline constexpr int ropeSegments = 5;
// The template's y scale is halved and SegmentLength doubles it back: segments 0.1 long, end to end.
inline constexpr float templateScaleY = 0.025f;
inline constexpr float ropeSegmentLength = 2;
// 0.025 * 2 = 0.05 is the y scale of a built segment; its ends lie at local y 1 and -1, so they
// reach 0.05 either side of the centre and neighbouring centres are 0.1 apart.
inline constexpr float segmentHalf = templateScaleY * ropeSegmentLength;

// A rope under an offset parent, its tube on a child, and two kinematic holders it may hang from.
class RopeFixture : public ::testing::Test {
protected:
    RopeFixture() {
        // The template has to be registered before Load asks for it by name below. Height 2 puts
        // the capsule's ends at local up and down, where the joints meet, and radius 0.5 at scale
        // 0.02 gives 0.01, the same as the tube's Radius.
        Resources::Register("RopeSegment", [](GameObject& root) {
            root.transform().SetLocalScale({0.02f, templateScaleY, 0.02f});
            Rigidbody& body = root.AddComponent<Rigidbody>();
            body.drag = 1;
            auto& capsule = root.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.5f);
            capsule.SetHeight(2);
        });
        ConstructionScope construction(scene);
        GameObject& ropeObject = scene.CreateGameObject("Rope");
        // Rope and tube stand away from the origin, the tube at world (2, -0.5, 0), so a mix-up of
        // world and local positions shows in the tests.
        ropeObject.transform().SetPosition({2, 0, 0});
        rope = &ropeObject.AddComponent<Rope>();
        rope->RoapSegmentTemplate = Resources::Load("RopeSegment");
        rope->CableMaterial = &material;
        rope->Radius = 0.01f;
        rope->SegmentsCount = ropeSegments;
        rope->SegmentLength = ropeSegmentLength;
        rope->SegmentMass = 0.05f;
        rope->AngularDrag = 1;
        rope->Spring = 50;
        rope->Damper = 0.5f;
        rope->TwistLimit = 15;
        GameObject& tubeObject = scene.CreateGameObject("Tube", &ropeObject.transform());
        tubeObject.transform().SetLocalPosition({0, -0.5f, 0});
        tube = &tubeObject.AddComponent<TubeRenderer>();
        holder = &MakeHolder("Holder", {0, 1, 0});
        otherHolder = &MakeHolder("OtherHolder", {0.25f, 1, 0});
    }

    Rigidbody& MakeHolder(const std::string& name, const Vector3& position) {
        GameObject& object = scene.CreateGameObject(name);
        object.transform().SetPosition(position);
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.isKinematic = true;
        return body;
    }

    static void Register(Rigidbody* anchor) {
        RopeToolTargetController::RegisterRopeToolTarget.Raise(anchor);
    }

    Transform& Segment(int i) const { return *rope->ropeSegments()[static_cast<size_t>(i)]; }

    // How far apart the joined ends of neighbouring segments, and the first segment and its holder, are.
    float WorstGap(const Rigidbody& anchor) const {
        // The first segment is joined to the holder at its centre, not at its top, so it is
        // measured from its position.
        float worst = Vector3::Distance(Segment(0).position(), anchor.transform().position());
        for (int i = 1; i < ropeSegments; ++i) {
            const Vector3 top = Segment(i).TransformPoint(Vector3::up);
            const Vector3 bottom = Segment(i - 1).TransformPoint(Vector3::down);
            worst = std::max(worst, Vector3::Distance(top, bottom));
        }
        return worst;
    }

    LogCapture capture;
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    Material material;
    Rope* rope = nullptr;
    TubeRenderer* tube = nullptr;
    Rigidbody* holder = nullptr;
    Rigidbody* otherHolder = nullptr;
};
