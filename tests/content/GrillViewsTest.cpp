/*
 * Builds the human and animal teeth sets from their templates and checks the grill view each tooth
 * carries. The fixture applies the shipped physics settings, registers the content templates and
 * binds a grills config in an empty scene's container before a set is instantiated. The test then
 * shows one tooth's view at a time, inspects the plates that appear under it and hides it again.
 * Tear-down reads the harness log, so a warning raised anywhere along the way fails the test too.
 */
#include <gtest/gtest.h>

#include <filesystem>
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
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"
#include "teeth/Tooth.h"
#include "treatments/grills/GoldenGrills.h"
#include "treatments/grills/GoldenGrillsConfig.h"
#include "treatments/grills/GoldenGrillsFragment.h"

namespace {

using Issue = ToothIssueDefinition;

// The shipped teeth sets with the grills' record bound, every tooth shown with its grill view, as a tooth
// shows the view of an issue it carries.
class GrillViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path content = MOLAR_CONTENT_DIR;
        // This local database serves one record: the settings are applied from it here, before any
        // tooth or collider exists.
        AssetDatabase physics;
        physics.RegisterType<PhysicsSettings>("PhysicsSettings");
        std::string error;
        ASSERT_TRUE(physics.LoadFile(content / "physics/PhysicsSettings.json", content, &error)) << error;
        Physics::ApplySettings(*physics.Find<PhysicsSettings>(GameContent::physicsSettingsName));
        ContentResources::Register();
        scene = &harness.EmptyScene();
        // The config is bound by address, so the container refers to this fixture's
        // default-constructed member and not to a shipped record.
        container.BindInstance<GoldenGrillsConfig>(&config);
        scene->SetContainer(&container);
    }

    // Looks at the whole run's log, including what building the sets wrote; lines below warning
    // level are allowed.
    void TearDown() override {
        for (const LogLine& line : harness.log().lines())
            EXPECT_LT(line.level, LogLevel::Warning) << line.text;
    }

    // Instantiates the named set and returns its teeth, inactive ones included. Nothing removes an
    // earlier set, so the human teeth are still in the scene while the animal ones are checked.
    std::vector<Tooth*> Teeth(const char* name) {
        GameObject* root = nullptr;
        {
            // The scope closes before the step below, so the frame runs on a set whose
            // construction is complete.
            ConstructionScope construction(*scene);
            root = &Instantiate(*Resources::Load(name));
        }
        harness.Step();
        return root->GetComponentsInChildren<Tooth>(true);
    }

    GameHarness harness;
    Scene* scene = nullptr;
    Container container;
    GoldenGrillsConfig config;
};

TEST_F(GrillViewsTest, EveryToothHasAHiddenCoatingOverItsFrontBuiltOnlyWhenShown) {
    for (const char* name : {TeethTemplate::human, TeethTemplate::animal}) {
        SCOPED_TRACE(name);
        for (Tooth* tooth : Teeth(name)) {
            SCOPED_TRACE(tooth->toothId);
            // The tooth's view objects are indexed by the numeric value of the issue.
            GameObject& view = *tooth->issueObjects[static_cast<size_t>(Issue::GoldenGrill)];
            // Passing true searches inactive children as well, so null means the plates do not
            // exist yet, not that they are merely hidden.
            EXPECT_EQ(view.GetComponentInChildren<GoldenGrillsFragment>(true), nullptr)
                << "built before it shows";
            // No frame is stepped after this, so the plates have to be built within the call
            // itself.
            view.SetActive(true);
            const GoldenGrills* grills = view.GetComponentInChildren<GoldenGrills>();
            ASSERT_NE(grills, nullptr);
            EXPECT_GE(grills->grillFragments.size(), 12u);
            const Transform& space = tooth->transform();
            for (const GoldenGrillsFragment* plate : grills->grillFragments) {
                const GameObject& object = plate->gameObject();
                EXPECT_EQ(object.layer, LayerMask::NameToLayer("Fragment"));
                const auto* collider = object.GetComponent<SphereCollider>();
                ASSERT_NE(collider, nullptr);
                EXPECT_TRUE(collider->isTrigger());
                EXPECT_TRUE(collider->enabled());
                EXPECT_FALSE(object.GetComponent<MeshRenderer>()->enabled()) << "shown before it is sprayed";
                // Its place is the pose its flight ends in.
                EXPECT_EQ(object.transform().localRotation(), Quaternion::identity);
                EXPECT_EQ(object.transform().localScale(), Vector3::one);
                // On the front, and it flies in from out of the tooth.
                const Vector3 at = space.InverseTransformPoint(object.transform().position());
                // In the tooth's own space the front is the negative z side.
                EXPECT_LT(at.z, 0.0f);
                // A plate flies along its forward axis, so the reversed axis points to where it
                // came from. With the plate at (0, 0, -0.5) and forward (0, 0, 1), back is (0, 0,
                // -1) and the dot product is 0.5: it came from outside. A plate flying outwards
                // would give -0.5.
                const Vector3 back = space.InverseTransformDirection(-object.transform().forward());
                EXPECT_GT(Vector3::Dot(back, at), 0.0f);
            }
            view.SetActive(false);
        }
    }
}

}  // namespace
