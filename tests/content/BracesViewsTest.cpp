/*
 * Attaches brackets to a run of teeth in each shipped teeth set and checks that neighbouring
 * brackets join up with wires. AttachAll places the set, gives the chosen teeth the braces issue
 * and touches each placeholder with a probe, stepping the scene so that physics can notice. The
 * test then walks the brackets and checks who neighbours whom, which wire halves show, and where
 * those halves start, point and end. Physics settings, resources and the container with its config
 * have to be in place before a set is instantiated, which is why SetUp does them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/ContentResources.h"
#include "content/GameContent.h"
#include "content/TeethTemplate.h"
#include "game/ToothIssueDefinition.h"
#include "platform/content/AssetDatabase.h"
#include "platform/di/Container.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "support/GameHarness.h"
#include "teeth/Teeth.h"
#include "teeth/Tooth.h"
#include "treatments/braces/Braces.h"
#include "treatments/braces/BracesConfig.h"

namespace {

using Issue = ToothIssueDefinition;

// The shipped teeth sets with a run of braced teeth along each jaw, every bracket attached by a touch of a
// small tool-layer probe at its placeholder.
class BracesViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path content = MOLAR_CONTENT_DIR;
        AssetDatabase physics;
        physics.RegisterType<PhysicsSettings>("PhysicsSettings");
        std::string error;
        // Without the settings the Find result on the next line would be dereferenced as null, so
        // a failed load stops here.
        ASSERT_TRUE(physics.LoadFile(content / "physics/PhysicsSettings.json", content, &error)) << error;
        Physics::ApplySettings(*physics.Find<PhysicsSettings>(GameContent::physicsSettingsName));
        ContentResources::Register();
        scene = &harness.EmptyScene();
        container.BindInstance<BracesConfig>(&config);
        scene->SetContainer(&container);
    }

    void TearDown() override {
        // A warning or error logged anywhere during the test fails it, even when the geometry
        // checks pass.
        for (const LogLine& line : harness.log().lines())
            EXPECT_LT(line.level, LogLevel::Warning) << line.text;
    }

    // The brackets of `ids` in the named set, attached one after the other.
    std::map<int, Braces*> AttachAll(const char* name, const std::vector<int>& ids) {
        GameObject* probe = nullptr;
        {
            // The set and the probe are created within one scope, which closes before the first
            // step.
            ConstructionScope construction(*scene);
            Instantiate(*Resources::Load(name));
            probe = &scene->CreateGameObject("probe");
            probe->layer = LayerMask::NameToLayer("Tool");
            probe->transform().SetPosition(away);
            // A kinematic body stays where SetPosition puts it instead of falling or being pushed.
            probe->AddComponent<Rigidbody>().isKinematic = true;
            auto& sphere = probe->AddComponent<SphereCollider>();
            sphere.SetRadius(0.004f);
            // A trigger reports the overlap without shoving the placeholder.
            sphere.SetIsTrigger(true);
        }
        harness.Step();
        std::map<int, Braces*> brackets;
        // This looks through the whole scene, so a set left over from an earlier call would mix
        // its teeth into the map.
        for (GameObject* root : scene->rootObjects()) {
            for (Tooth* tooth : root->GetComponentsInChildren<Tooth>()) {
                if (std::find(ids.begin(), ids.end(), tooth->toothId) == ids.end()) continue;
                // The view is looked up only after the issue has been added and the tooth warmed
                // up. Every chosen tooth gets this before the first touch, so a bracket's
                // neighbours already carry the issue when it attaches.
                tooth->AddIssue(Issue::Braces, "");
                tooth->WarmUp();
                brackets[tooth->toothId] =
                    tooth->issueObjects[static_cast<size_t>(Issue::Braces)]->GetComponent<Braces>();
            }
        }
        for (int id : ids) {
            // A tooth not found in the set gets a null entry here; it is skipped, and the test
            // reports it by its id.
            Braces* braces = brackets[id];
            if (braces == nullptr) continue;
            braces->GetComponentInParent<Tooth>()->MarkIssueAsReadyToClean(Issue::Braces);
            probe->transform().SetPosition(braces->placeholderObject->transform().position());
            // The probe rests for a few steps to let the contact register, then leaves for a step
            // so that the next touch is a new one.
            harness.Step(3);
            probe->transform().SetPosition(away);
            harness.Step();
        }
        return brackets;
    }

    static constexpr Vector3 away{0, 50, 0};
    GameHarness harness;
    Scene* scene = nullptr;
    Container container;
    BracesConfig config;
};

// Where the strand of a wire half ends.
Vector3 WireEnd(const Transform& wire) {
    const Transform* strand = wire.Find("Strand");
    // Takes the strand to be one unit long before scaling, starting at the wire's origin: a local
    // z scale of 0.5 under a wire scale of 2 ends 1 unit out. A missing strand gives length 0,
    // which the reach check in the test then rejects.
    const float length = strand != nullptr ? strand->localScale().z * wire.lossyScale().z : 0;
    return wire.position() + wire.forward() * length;
}

TEST_F(BracesViewsTest, EveryTouchedPlaceholderAttachesAndNeighboursWireUpFromTheirFacingSides) {
    // Runs across the middle of each jaw, the teeth that can carry issues.
    const std::vector<int> ids{14, 13, 12, 11, 21, 22, 23, 24, 44, 43, 42, 41, 31, 32, 33, 34};
    for (const char* name : {TeethTemplate::human, TeethTemplate::animal}) {
        SCOPED_TRACE(name);
        std::map<int, Braces*> brackets = AttachAll(name, ids);
        for (int id : ids) {
            SCOPED_TRACE(id);
            Braces* braces = brackets[id];
            ASSERT_NE(braces, nullptr);
            EXPECT_TRUE(braces->CanBeConnected()) << "the touch did not attach it";
            EXPECT_TRUE(braces->baseObject->activeInHierarchy());
            // The ends of each run have nobody braced further out.
            const bool outerEnd = id % 10 == 4;
            const Braces* outward = nullptr;
            for (Braces* side : {braces->leftNeighbour(), braces->rightNeighbour()}) {
                // A larger units digit lies further out: for 13 that is 14 and not 12, and for 11
                // it is 12 and not 21.
                if (side != nullptr && side->toothId() % 10 > id % 10) outward = side;
            }
            EXPECT_EQ(outward == nullptr, outerEnd);
            for (bool right : {false, true}) {
                const Braces* other = right ? braces->rightNeighbour() : braces->leftNeighbour();
                const GameObject* wireObject = right ? braces->rightWireObject : braces->leftWireObject;
                // A half shows exactly when there is a bracket on its side to run to.
                EXPECT_EQ(wireObject->activeSelf(), other != nullptr);
                if (other == nullptr) continue;
                const Transform& wire = *(right ? braces->rightWireTransform() : braces->leftWireTransform());
                // The neighbour's half that looks back at this one is on its opposite side, so
                // right pairs with left.
                const Transform& facing = *(right ? other->leftWireTransform() : other->rightWireTransform());
                const Transform& back = *(right ? braces->leftWireTransform() : braces->rightWireTransform());
                // The half leaves from the side that faces the neighbour, and the two halves meet.
                const Vector3 target = facing.position();
                // Compares this half with the bracket's other half; were left and right swapped,
                // the other one would be nearer to the neighbour.
                EXPECT_LT((wire.position() - target).magnitude(), (back.position() - target).magnitude());
                const float span = (target - wire.position()).magnitude();
                const float reach = (WireEnd(wire) - wire.position()).magnitude();
                // Each half covers more than half the gap but stops short of the far end. With a
                // gap of 1 and reaches of 0.6, the two overlap by 0.2 in the middle and leave no
                // hole.
                EXPECT_GT(reach, span * 0.5f);
                EXPECT_LT(reach, span);
                // A cosine of 0.9999 allows the wire to point less than one degree off its target.
                EXPECT_GT(Vector3::Dot(wire.forward(), (target - wire.position()).normalized()), 0.9999f);
            }
        }
        for (GameObject* root : scene->rootObjects()) {
            // The old set goes, and a step runs, before the next one is placed, because AttachAll
            // searches every root. The probe has no Teeth and stays parked at away.
            if (root->GetComponent<Teeth>() != nullptr) Destroy(*root);
        }
        harness.Step();
    }
}

}  // namespace
