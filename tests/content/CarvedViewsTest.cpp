/*
 * Shows the misshapen and the broken view of each tooth in the shipped sets and checks the
 * fragments they are made of. Teeth instantiates a set, View picks the object that stands for an
 * issue, and activating that object is what builds its fragments. Both tests therefore look before
 * and after activation, then hide the view again and go on to the next tooth.
 * StandingAfterTheFirstBreak replays the support rule on the fragment positions to show that a
 * misshapen tooth doesn't collapse at the first touch.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"
#include "teeth/Tooth.h"
#include "treatments/destruction/Destruction.h"
#include "treatments/destruction/DestructionConfig.h"
#include "treatments/destruction/DestructionFragment.h"
#include "treatments/sharpening/Sharpening.h"
#include "treatments/sharpening/SharpeningConfig.h"
#include "treatments/sharpening/SharpeningFragment.h"

namespace {

using Issue = ToothIssueDefinition;

// The shipped teeth sets with the records of both treatments bound, every tooth shown with its misshapen
// and its broken view, as a tooth shows the view of an issue it carries.
class CarvedViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path content = MOLAR_CONTENT_DIR;
        AssetDatabase physics;
        physics.RegisterType<PhysicsSettings>("PhysicsSettings");
        std::string error;
        // The settings are dereferenced on the next line, so a failed load has to end the setup
        // here.
        ASSERT_TRUE(physics.LoadFile(content / "physics/PhysicsSettings.json", content, &error)) << error;
        Physics::ApplySettings(*physics.Find<PhysicsSettings>(GameContent::physicsSettingsName));
        ContentResources::Register();
        scene = &harness.EmptyScene();
        // The configs are bound before a set is instantiated, and the container refers to the
        // fixture's own objects.
        container.BindInstance<SharpeningConfig>(&sharpeningConfig);
        container.BindInstance<DestructionConfig>(&destructionConfig);
        scene->SetContainer(&container);
    }

    void TearDown() override {
        // A warning logged while views are built or hidden fails the test as well.
        for (const LogLine& line : harness.log().lines())
            EXPECT_LT(line.level, LogLevel::Warning) << line.text;
    }

    std::vector<Tooth*> Teeth(const char* name) {
        GameObject* root = nullptr;
        {
            ConstructionScope construction(*scene);
            root = &Instantiate(*Resources::Load(name));
        }
        harness.Step();
        // Passing true includes inactive objects. Only the new root is searched, so teeth of a set
        // placed earlier are not returned again.
        return root->GetComponentsInChildren<Tooth>(true);
    }

    static GameObject& View(Tooth& tooth, Issue issue) {
        // issueObjects is indexed by the issue's enum value, so the order of the enum and of that
        // list must agree.
        return *tooth.issueObjects[static_cast<size_t>(issue)];
    }

    static bool IsPhysicsFragment(const GameObject& object) {
        // A fragment needs the layer, a body, a sphere collider and a renderer together; lacking
        // one of them it counts as unfinished.
        return object.layer == LayerMask::NameToLayer("Fragment") &&
               object.GetComponent<Rigidbody>() != nullptr &&
               object.GetComponent<SphereCollider>() != nullptr &&
               object.GetComponent<MeshRenderer>() != nullptr;
    }

    GameHarness harness;
    Scene* scene = nullptr;
    Container container;
    SharpeningConfig sharpeningConfig;
    DestructionConfig destructionConfig;
};

// Carvable fragments that the island rule keeps while nothing has broken yet, counted as the rule counts:
// ten carvable neighbours within twice a fragment's radius (touching their colliders), again and again.
int StandingAfterTheFirstBreak(const Sharpening& sharpening) {
    // Works on a copy of the pointers, so the tooth's own lists stay as they are.
    std::vector<SharpeningFragment*> standing(sharpening.toBePeeledFragments.begin(),
                                              sharpening.toBePeeledFragments.end());
    // Each round can only remove fragments, so the loop ends at the latest when none are left. It
    // stops after a round that drops nothing.
    for (bool dropped = true; dropped;) {
        dropped = false;
        std::vector<SharpeningFragment*> kept;
        // Support is counted against those standing at the start of the round, and the losers go
        // together, so the result doesn't depend on the order of the list.
        for (SharpeningFragment* f : standing) {
            int support = 0;
            for (SharpeningFragment* g : standing) {
                // A sphere of twice f's radius touches g's collider when the centres are within 2
                // * f + g: with both radii 0.1, within 0.3.
                const float reach = 2 * f->SupportRadius() + g->SupportRadius();
                // A fragment does not support itself, though its distance of 0 would pass.
                if (g != f && (g->SupportCentre() - f->SupportCentre()).magnitude() <= reach) ++support;
            }
            if (support >= SharpeningFragment::supportingNeighbours) kept.push_back(f);
        }
        dropped = kept.size() != standing.size();
        standing.swap(kept);
    }
    return static_cast<int>(standing.size());
}

TEST_F(CarvedViewsTest, MisshapenTeethAreDenseEnoughToCarveAndBuiltOnlyWhenShown) {
    for (const char* name : {TeethTemplate::human, TeethTemplate::animal}) {
        SCOPED_TRACE(name);
        for (Tooth* tooth : Teeth(name)) {
            SCOPED_TRACE(tooth->toothId);
            GameObject& view = View(*tooth, Issue::ShapeChange);
            // The search includes inactive objects, so null means that the fragments don't exist
            // yet and not merely that they are hidden.
            EXPECT_EQ(view.GetComponentInChildren<SharpeningFragment>(true), nullptr)
                << "built before it shows";
            // Activation builds the fragments, so the lists may be read only from here on.
            view.SetActive(true);
            const Sharpening* sharpening = view.GetComponentInChildren<Sharpening>();
            ASSERT_NE(sharpening, nullptr);
            const int carvable = static_cast<int>(sharpening->toBePeeledFragments.size());
            // Lower bounds rather than exact counts, since the number may differ from tooth to
            // tooth.
            EXPECT_GE(carvable, 40);
            EXPECT_GE(sharpening->toStayFragments.size(), 40u);
            for (auto* list : {&sharpening->toBePeeledFragments, &sharpening->toStayFragments})
                for (SharpeningFragment* f : *list) ASSERT_TRUE(IsPhysicsFragment(f->gameObject()));
            // Most of the carvable volume stands by itself, so that the file carves it bite by bite and does
            // not bring it all down at the first touch.
            EXPECT_GE(StandingAfterTheFirstBreak(*sharpening), carvable * 8 / 10);
            // Hidden again, so that one tooth's view is shown at a time.
            view.SetActive(false);
        }
    }
}

TEST_F(CarvedViewsTest, BrokenPartsAreARootMeshOverThirtyFragments) {
    for (const char* name : {TeethTemplate::human, TeethTemplate::animal}) {
        SCOPED_TRACE(name);
        for (Tooth* tooth : Teeth(name)) {
            SCOPED_TRACE(tooth->toothId);
            GameObject& view = View(*tooth, Issue::Destruction);
            // Inactive objects are searched here too, so a view that was built but hidden would
            // fail.
            EXPECT_EQ(view.GetComponentInChildren<DestructionFragment>(true), nullptr)
                << "built before it shows";
            view.SetActive(true);
            const Destruction* destruction = view.GetComponentInChildren<Destruction>();
            ASSERT_NE(destruction, nullptr);
            ASSERT_NE(destruction->rootFragment, nullptr);
            // The root mesh has to be showing as soon as the view appears, before a fragment has
            // been removed.
            EXPECT_TRUE(destruction->rootFragment->enabled());
            // An exact count, unlike the lower bounds for misshapen teeth.
            EXPECT_EQ(destruction->toBePeeledFragments.size(), 30u);
            // Each position is taken into the root fragment's local space, where the front is
            // negative z, so the check holds however the tooth is turned in its jaw.
            for (DestructionFragment* f : destruction->toBePeeledFragments) {
                ASSERT_TRUE(IsPhysicsFragment(f->gameObject()));
                // Over the part's front, where the destroyer meets it.
                EXPECT_LT(
                    destruction->rootFragment->transform().InverseTransformPoint(f->transform().position()).z,
                    0.0f);
            }
            view.SetActive(false);
        }
    }
}

}  // namespace
