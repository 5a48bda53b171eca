/*
 * Breaks a destroyed tooth part into fragments with the tool and checks when the whole part counts
 * as removed. The fixture puts a row of fragments and a root mesh under the tooth's destruction
 * view, and the tests hold the tool on single fragments or peel them directly. Contact counts only
 * in the destruction turn. Once no more fragments are left than the config accepts, the remaining
 * ones break off too, Removed is raised, the root is hidden and the tooth's issue is fixed. The
 * blinking material follows the cleaning stage instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "teeth/TeethController.h"
#include "treatments/TreatmentFixture.h"
#include "treatments/destruction/Destruction.h"
#include "treatments/destruction/DestructionBlinkMaterialController.h"
#include "treatments/destruction/DestructionConfig.h"
#include "treatments/destruction/DestructionFragment.h"
#include "treatments/destruction/DestructionInstaller.h"

namespace {

// With spheres of radius 0.03 this leaves a gap of 0.04 between neighbours, so that the tool can
// be held on one fragment without breaking the next.
constexpr float spacing = 0.1f;

class DestructionTest : public TreatmentFixture {
protected:
    void SetUp() override {
        TreatmentFixture::SetUp();
        // The container keeps using this object, so a test can still change its values after
        // SetUp. The tests here do so before they call BuildPart.
        container.BindInstance<DestructionConfig>(&config);
    }

    // A broken part of `count` fragments in a row along x under its root mesh, on a tooth that carries
    // `issues`.
    void BuildPart(int count, const std::vector<Issue>& issues = {Issue::Destruction}) {
        {
            ConstructionScope construction(scene);
            tooth = &MakeTooth(24);
            // Fills the list until the destruction index exists. The issue's value is 8, so the
            // loop stops at nine entries, and a plain push would not be sure to land there.
            while (tooth->issueObjects.size() <= static_cast<size_t>(Issue::Destruction))
                tooth->issueObjects.push_back(&scene.CreateGameObject("view", &tooth->transform()));
            GameObject& view = *tooth->issueObjects[static_cast<int>(Issue::Destruction)];
            destruction = &view.AddComponent<Destruction>();
            destruction->rootFragment =
                &scene.CreateGameObject("root", &view.transform()).AddComponent<MeshRenderer>();
            for (int i = 0; i < count; ++i) {
                GameObject& piece = scene.CreateGameObject("fragment" + std::to_string(i), &view.transform());
                piece.layer = LayerMask::NameToLayer("Fragment");
                piece.transform().SetPosition(At(i));
                piece.AddComponent<Rigidbody>();
                piece.AddComponent<SphereCollider>().SetRadius(0.03f);
                piece.AddComponent<MeshRenderer>();
                // The order of this list is the order along x, which is why Fragment(i) and At(i)
                // mean the same piece.
                destruction->toBePeeledFragments.push_back(&piece.AddComponent<DestructionFragment>());
            }
        }
        GiveIssues(*tooth, issues);
        harness.Step();
    }

    static Vector3 At(int i) { return {spacing * static_cast<float>(i), 0, 0}; }
    DestructionFragment& Fragment(int i) const {
        return *destruction->toBePeeledFragments[static_cast<size_t>(i)];
    }

    DestructionConfig config;
    // Null until BuildPart has run, so a test has to call it before it uses either pointer or
    // Fragment.
    Tooth* tooth = nullptr;
    Destruction* destruction = nullptr;
    RaiseCounter fragmentsRemoved{DestructionFragment::Removed};
    RaiseCounter partsRemoved{Destruction::Removed};
    RaiseCounter issuesFixed{Tooth::IssueFixed};
};

TEST_F(DestructionTest, AFragmentBreaksAfterATenthOfASecondAndFliesOffWithoutSpinning) {
    BuildPart(10);
    tooth->MarkIssueAsReadyToClean(Issue::Destruction);
    HoldToolAt(At(0), 0.06f);
    EXPECT_FALSE(Fragment(0).IsPeeledOff());
    EXPECT_EQ(fragmentsRemoved.count, 0);
    // The second hold follows without lifting the tool. Contact time adds up to 0.12 s, past the
    // tenth of a second needed, while 0.06 s alone was not enough.
    HoldToolAt(At(0), 0.06f);
    EXPECT_TRUE(Fragment(0).IsPeeledOff());
    EXPECT_EQ(fragmentsRemoved.count, 1);
    // With its collider off the piece can no longer be touched, and once it is not kinematic it is
    // free to fall.
    EXPECT_FALSE(Fragment(0).GetComponent<Collider>()->enabled());
    EXPECT_FALSE(Fragment(0).GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FLOAT_EQ(Fragment(0).GetComponent<Rigidbody>()->angularVelocity().magnitude(), 0.0f);
    EXPECT_FALSE(Fragment(1).IsPeeledOff());
    LiftTool();
    harness.StepSeconds(0.5f);
    EXPECT_LT(Fragment(0).transform().position().y, -0.5f) << "it falls away";
}

TEST_F(DestructionTest, ABrokenOffFragmentIsParkedOnceItHasFallenOutOfTheWorldAndStaysOff) {
    BuildPart(10);
    tooth->MarkIssueAsReadyToClean(Issue::Destruction);
    // Peeled directly, without the tool, since this test is about what happens after the break.
    Fragment(0).PeelOff();
    harness.StepSeconds(3.0f);
    const float parked = Fragment(0).transform().position().y;
    EXPECT_LT(parked, -20.0f);
    // Being kinematic again is what stops the fall. The height is read twice, half a second apart,
    // to show that the piece really rests and does not keep falling out of sight.
    EXPECT_TRUE(Fragment(0).GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(Fragment(0).IsPeeledOff());
    harness.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Fragment(0).transform().position().y, parked);
    EXPECT_EQ(Fragment(1).transform().position(), At(1)) << "those still on stay where they are";
    EXPECT_EQ(fragmentsRemoved.count, 1);
}

TEST_F(DestructionTest, ContactsBeforeTheDestructionTurnDoNothing) {
    BuildPart(10, {Issue::Plaque, Issue::Destruction});
    tooth->MarkIssueAsReadyToClean(Issue::Plaque);
    // A full second is ten times what a fragment needs to break, so only the wrong turn can
    // explain that it holds.
    HoldToolAt(At(0), 1.0f);
    EXPECT_FALSE(Fragment(0).canBePeeled());
    EXPECT_FALSE(Fragment(0).IsPeeledOff());
    EXPECT_EQ(fragmentsRemoved.count, 0);
}

// The number of fragments has to be greater than the accepted leftovers, so that there is a break
// that finishes the part. For 30 and 5 that is the 25th, and for 8 and 7 it is the very first.
struct FinishCase {
    int fragments;
    int accepted;
};

class DestructionFinishTest : public DestructionTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(DestructionFinishTest, TheBreakThatLeavesTheAcceptedLeftoversRemovesThePartAndItsRootAtOnce) {
    const FinishCase& c = GetParam();
    config.acceptedLeftoverFragmentsAmount = c.accepted;
    // The second issue stays open, which shows that removing the part fixes the destruction and
    // nothing else on the tooth.
    BuildPart(c.fragments, {Issue::Destruction, Issue::SuckWater});
    std::vector<std::string> order;
    // Reads the root's state while the event is being raised. The expected "root on" fixes the
    // order: listeners hear of the removal first, then the root is hidden.
    Subscription a = Destruction::Removed.Subscribe([&] {
        order.push_back(std::string("part, root ") + (destruction->rootFragment->enabled() ? "on" : "off"));
    });
    Subscription b = Tooth::IssueFixed.Subscribe(
        [&](Tooth*, Issue issue) { order.push_back("fixed " + std::to_string(static_cast<int>(issue))); });
    tooth->MarkIssueAsReadyToClean(Issue::Destruction);
    const int finishing = c.fragments - c.accepted;  // the break that finishes, counted from 1
    // Each hold of 0.12 s breaks one fragment. With 30 and 5 this makes 24 breaks and leaves 6,
    // one more than accepted, so the part must still stand.
    for (int i = 0; i < finishing - 1; ++i) HoldToolAt(At(i), 0.12f);
    EXPECT_EQ(fragmentsRemoved.count, finishing - 1);
    EXPECT_EQ(partsRemoved.count, 0);
    EXPECT_TRUE(destruction->rootFragment->enabled());
    HoldToolAt(At(finishing - 1), 0.12f);
    EXPECT_TRUE(destruction->destroyed());
    EXPECT_FALSE(destruction->rootFragment->enabled()) << "in the same step";
    EXPECT_EQ(order, (std::vector<std::string>{"part, root on", "fixed 8"}));
    EXPECT_EQ(destruction->fragmentsLeft(), 0);
    EXPECT_EQ(fragmentsRemoved.count, c.fragments) << "the leftovers break off with their events";
    EXPECT_TRUE(tooth->CheckIfAffectedByIssue(Issue::SuckWater));
    LiftTool();
    // Nothing may be raised a second time in the frames after the finish.
    harness.StepSeconds(1.0f);
    EXPECT_EQ(partsRemoved.count, 1);
    EXPECT_EQ(issuesFixed.count, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DestructionFinishTest,
                         ::testing::Values(FinishCase{30, 5}, FinishCase{12, 0}, FinishCase{8, 7}));

// Here the fragments never outnumber the accepted leftovers, so no break by the tool is needed.
// Without a check at the start of the turn, such a part would never be finished.
struct NothingLeftCase {
    const char* name;
    int fragments;
    int accepted;
};

class DestructionNothingLeftTest : public DestructionTest,
                                   public ::testing::WithParamInterface<NothingLeftCase> {};

TEST_P(DestructionNothingLeftTest, APartWithNoMoreFragmentsThanMayBeLeftIsRemovedWhenItsTurnComes) {
    const NothingLeftCase& c = GetParam();
    config.acceptedLeftoverFragmentsAmount = c.accepted;
    BuildPart(c.fragments);
    harness.Step();
    EXPECT_EQ(partsRemoved.count, 0) << "not before its turn";
    // The whole removal happens inside this call, before another frame. The leftovers still raise
    // their events, five for FiveOfFive and none for a part without fragments.
    tooth->MarkIssueAsReadyToClean(Issue::Destruction);
    EXPECT_TRUE(destruction->destroyed());
    EXPECT_FALSE(destruction->rootFragment->enabled());
    EXPECT_EQ(partsRemoved.count, 1);
    EXPECT_EQ(issuesFixed.count, 1);
    EXPECT_EQ(fragmentsRemoved.count, c.fragments);
}

INSTANTIATE_TEST_SUITE_P(Cases, DestructionNothingLeftTest,
                         ::testing::Values(NothingLeftCase{"NoFragments", 0, 5},
                                           NothingLeftCase{"FiveOfFive", 5, 5},
                                           NothingLeftCase{"NoneAcceptedNoneThere", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DestructionTest, ThePartAndItsFragmentsWearOneBlinkingMaterialFromTheDestructionTurnOn) {
    Material blink("Blink");
    config.fragmentBlinkingMaterial = &blink;
    config.materialBlinkColor1 = Color(1, 0, 0, 1);
    config.materialBlinkColor2 = Color(0, 0, 1, 1);
    BuildPart(3);
    DestructionBlinkMaterialController* controller = nullptr;
    {
        ConstructionScope construction(scene);
        controller = &scene.CreateGameObject("blink").AddComponent<DestructionBlinkMaterialController>();
    }
    // The first argument is the stage that begins and the second the one that ended. A stage other
    // than destruction must leave both the blinking and the materials alone.
    TeethController::CleaningStageChanged.Raise(Issue::ShapeChange, Issue::None, 1);
    EXPECT_FALSE(controller->isBlinking());
    EXPECT_NE(destruction->rootFragment->sharedMaterial(), controller->materialInstance());
    TeethController::CleaningStageChanged.Raise(Issue::Destruction, Issue::ShapeChange, 1);
    EXPECT_TRUE(controller->isBlinking());
    // The controller works on a copy, so the blinking does not change the colour of the material
    // set in the config.
    EXPECT_NE(controller->materialInstance(), &blink);
    EXPECT_EQ(destruction->rootFragment->sharedMaterial(), controller->materialInstance());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Fragment(i).GetComponent<MeshRenderer>()->sharedMaterial(), controller->materialInstance());
    // The two colours have blue at 0 and at 1. Over 150 frames, or 2.5 s, it has to come near both
    // ends, which a constant or barely changing colour would not.
    std::vector<float> blues;
    for (int i = 0; i < 150; ++i) {
        harness.Step();
        blues.push_back(controller->materialInstance()->color().b);
    }
    EXPECT_LT(*std::min_element(blues.begin(), blues.end()), 0.2f);
    EXPECT_GT(*std::max_element(blues.begin(), blues.end()), 0.8f);
}

// Needs no scene: the installer's config is set by hand and must come back from the container as
// the same object.
TEST(DestructionInstallerTest, BindsItsConfigAndTreatsDestruction) {
    DestructionConfig config;
    DestructionInstaller installer;
    installer.config = &config;
    Container container;
    installer.InstallBindings(container);
    EXPECT_EQ(container.Resolve<DestructionConfig>(), &config);
    EXPECT_EQ(installer.treatedIssue(), Issue::Destruction);
}

}  // namespace
