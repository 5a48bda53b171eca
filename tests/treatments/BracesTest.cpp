#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "teeth/TeethConfig.h"
#include "teeth/TeethController.h"
#include "tools/ToolMover.h"
#include "tools/ToolsController.h"
#include "treatments/TreatmentFixture.h"
#include "treatments/braces/Braces.h"
#include "treatments/braces/BracesConfig.h"
#include "treatments/braces/BracesInserterTool.h"

namespace {

constexpr int bracesView = static_cast<int>(Issue::Braces);

// The container is given a pointer to `config`, so a test can change a value in it before building
// its parts, as the second-bracket test does with the swing distance.
class BracesTest : public TreatmentFixture {
protected:
    void SetUp() override {
        TreatmentFixture::SetUp();
        container.BindInstance<BracesConfig>(&config);
    }

    // A tooth carrying braces at `position`: its braces view has a touchable placeholder, the bracket and a
    // wire half on each side, the left one towards -x.
    Braces& MakeBracket(int id, const Vector3& position) {
        Tooth* tooth = nullptr;
        Braces* braces = nullptr;
        {
            ConstructionScope construction(scene);
            tooth = &MakeTooth(id);
            tooth->transform().SetPosition(position);
            // Pads with nulls until the next push_back lands at index bracesView. With three
            // entries and an index of 5, nulls would go in at 3 and 4. MakeTooth must leave no
            // more than bracesView entries.
            while (static_cast<int>(tooth->issueObjects.size()) < bracesView)
                tooth->issueObjects.push_back(nullptr);
            GameObject& view = scene.CreateGameObject("view5", &tooth->transform());
            tooth->issueObjects.push_back(&view);
            view.layer = LayerMask::NameToLayer("Spot");
            view.AddComponent<SphereCollider>().SetRadius(0.01f);
            GameObject& placeholder = scene.CreateGameObject("placeholder", &view.transform());
            placeholder.AddComponent<MeshRenderer>().SetSharedMaterial(&placeholderMaterial);
            GameObject& left = scene.CreateGameObject("wireA", &view.transform());
            left.transform().SetLocalPosition({-0.01f, 0, 0});
            GameObject& right = scene.CreateGameObject("wireB", &view.transform());
            right.transform().SetLocalPosition({0.01f, 0, 0});
            braces = &view.AddComponent<Braces>();
            braces->placeholderObject = &placeholder;
            braces->baseObject = &scene.CreateGameObject("bracket", &view.transform());
            // Mirrored on the bottom jaw, as the teeth template builds it.
            braces->leftWireObject = id < 30 ? &left : &right;
            // For id 31 the left field holds wireB, at +x, so Braces has to exchange the halves
            // itself; for id 21 it holds wireA, at -x.
            braces->rightWireObject = id < 30 ? &right : &left;
        }
        GiveIssues(*tooth, {Issue::Braces});
        harness.Step();
        return *braces;
    }

    static Tooth& ToothOf(Braces& braces) { return *braces.GetComponentInParent<Tooth>(); }

    // Reads the position at the moment of the call, so it also finds a bracket whose tooth was
    // displaced after building. The lift makes a later Touch a new contact.
    void Touch(Braces& braces) {
        HoldToolAt(braces.transform().position(), GameHarness::frameTime * 3);
        LiftTool();
    }

    // The tool's mover with the inserter on a part that swings, the stand-in tool's capsule as its contact.
    BracesInserterTool& MakeInserter() {
        // The scope lasts until the return, so the inserter has its three references before it
        // closes. The swing hangs below the inserter, so its movement leaves the mover's root
        // alone.
        ConstructionScope construction(scene);
        GameObject& root = scene.CreateGameObject("inserterRoot");
        mover = &root.AddComponent<ToolMover>();
        GameObject& head = scene.CreateGameObject("head", &root.transform());
        GameObject& swing = scene.CreateGameObject("swing", &head.transform());
        swing.transform().SetLocalPosition(swingRest);
        GameObject& carried = scene.CreateGameObject("carried", &swing.transform());
        BracesInserterTool& inserter = head.AddComponent<BracesInserterTool>();
        inserter.toolTransform = &swing.transform();
        inserter.attachementBaseObject = &carried;
        // This is the collider of the fixture's own tool, so switching it off during a swing keeps
        // that tool from touching brackets.
        inserter.workingCollider = tool->GetComponent<Collider>();
        return inserter;
    }

    // Away from zero on all three axes, so a swing that came back to the origin instead of its
    // rest would be caught: the two lie about 0.037 apart, against a tolerance of 1e-4.
    static constexpr Vector3 swingRest{0.01f, 0.02f, -0.03f};
    BracesConfig config;
    Material placeholderMaterial{"placeholder"};
    ToolMover* mover = nullptr;
};

enum class Side { None, Left, Right };

// Receiver and sender are two-digit tooth ids: the first digit names the quarter of the mouth, the
// second counts outwards from the middle. So 11 and 21 meet in the middle of the top jaw, and 12
// and 13 stand side by side.
struct NeighbourCase {
    int receiver;
    int sender;
    Side side;
};

class BracesNeighbourTest : public BracesTest, public ::testing::WithParamInterface<NeighbourCase> {};

// Which side of the receiver a bracket that announces itself ends up on; left is the player's left.
TEST_P(BracesNeighbourTest, AnnouncedBracketTakesItsPlaceBesideTheReceiver) {
    const NeighbourCase& c = GetParam();
    Braces& receiver = MakeBracket(c.receiver, {0, 0, 0});
    // A separate sender stands at +x of the receiver, yet 21 hearing 11 expects Left: the side has
    // to follow from the ids, not the positions. In the 11 and 11 case the receiver itself is
    // announced, not a second tooth 11.
    Braces& sender = c.sender == c.receiver ? receiver : MakeBracket(c.sender, {1, 0, 0});
    Braces::RegisterAsNeighbour.Raise(&sender, c.sender);
    EXPECT_EQ(receiver.leftNeighbour(), c.side == Side::Left ? &sender : nullptr);
    EXPECT_EQ(receiver.rightNeighbour(), c.side == Side::Right ? &sender : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, BracesNeighbourTest,
                         ::testing::Values(
                             // Across the middle of each jaw.
                             NeighbourCase{21, 11, Side::Left}, NeighbourCase{11, 21, Side::Right},
                             NeighbourCase{41, 31, Side::Right}, NeighbourCase{31, 41, Side::Left},
                             // Along the client's right side, top and bottom: outwards is the player's left.
                             NeighbourCase{12, 13, Side::Left}, NeighbourCase{13, 12, Side::Right},
                             NeighbourCase{11, 12, Side::Left}, NeighbourCase{12, 11, Side::Right},
                             NeighbourCase{42, 43, Side::Left}, NeighbourCase{43, 42, Side::Right},
                             NeighbourCase{41, 42, Side::Left},
                             // Along the client's left side: outwards is the player's right.
                             NeighbourCase{22, 23, Side::Right}, NeighbourCase{23, 22, Side::Left},
                             NeighbourCase{21, 22, Side::Right}, NeighbourCase{32, 33, Side::Right},
                             NeighbourCase{33, 32, Side::Left}, NeighbourCase{31, 32, Side::Right},
                             // Not neighbours: across the jaws, two apart, the bracket itself.
                             NeighbourCase{11, 31, Side::None}, NeighbourCase{21, 31, Side::None},
                             NeighbourCase{11, 41, Side::None}, NeighbourCase{11, 22, Side::None},
                             NeighbourCase{12, 14, Side::None}, NeighbourCase{11, 11, Side::None}),
                         [](const auto& info) {
                             return std::to_string(info.param.receiver) + "_hears_" +
                                    std::to_string(info.param.sender);
                         });

TEST_F(BracesTest, OneTouchOfAWaitingPlaceholderAttachesItsBracketOnce) {
    Braces& braces = MakeBracket(11, {0, 0, 0});
    Tooth& tooth = ToothOf(braces);
    RaiseCounter attached(Braces::Attached);
    std::vector<std::string> order;
    Subscription onAttached = Braces::Attached.Subscribe([&] { order.push_back("attached"); });
    Subscription onFixed = Tooth::IssueFixed.Subscribe(
        [&](Tooth*, Issue issue) { order.push_back(std::string(EnumName(issue))); });

    // Before its turn the placeholder is hidden and a touch does nothing.
    EXPECT_FALSE(braces.placeholderObject->activeSelf());
    Touch(braces);
    EXPECT_EQ(attached.count, 0);

    tooth.MarkIssueAsReadyToClean(Issue::Braces);
    EXPECT_TRUE(braces.placeholderObject->activeSelf());
    EXPECT_FALSE(braces.baseObject->activeSelf());
    Touch(braces);
    EXPECT_EQ(order, (std::vector<std::string>{"attached", "Braces"}));
    EXPECT_TRUE(braces.CanBeConnected());
    EXPECT_FALSE(tooth.CheckIfAffectedByIssue(Issue::Braces));
    EXPECT_FALSE(braces.placeholderObject->activeSelf());
    EXPECT_TRUE(braces.baseObject->activeSelf());

    Touch(braces);
    EXPECT_EQ(attached.count, 1);
}

TEST_F(BracesTest, WaitingPlaceholderFadesOutAndBackIn) {
    // The peak expected above 0.85 fits this alpha of 0.9. Blue is at 1 to show that the blink
    // changes alpha and leaves the colour alone.
    placeholderMaterial.SetColor(Color(0.5f, 0.8f, 1.0f, 0.9f));
    Braces& braces = MakeBracket(11, {0, 0, 0});
    ToothOf(braces).MarkIssueAsReadyToClean(Issue::Braces);
    const Material* shown = braces.placeholderObject->GetComponent<MeshRenderer>()->material();
    float lowest = 1;
    float highest = 0;
    // Two full periods of the blink.
    const int frames =
        static_cast<int>(2 * 2 * Mathf::PI / config.blinkingFrequency / GameHarness::frameTime);
    // The frequency is angular: a period lasts 2 * pi / blinkingFrequency seconds, so a value of 4
    // would give about 3.14 s for the two periods sampled here.
    for (int i = 0; i < frames; ++i) {
        harness.Step();
        lowest = std::min(lowest, shown->color().a);
        highest = std::max(highest, shown->color().a);
        EXPECT_FLOAT_EQ(shown->color().b, 1.0f);
    }
    EXPECT_LT(lowest, 0.05f);
    EXPECT_GT(highest, 0.85f);
    EXPECT_EQ(placeholderMaterial.color().a, 0.9f) << "the shared material is left alone";
}

TEST_F(BracesTest, EachAttachSwingsTheInserterOutAndBackWithItsMovementAndContactOff) {
    BracesInserterTool& inserter = MakeInserter();
    harness.Step();
    Transform& swing = *inserter.toolTransform;
    // Raised directly, with no bracket in the scene. The checks below run without a step in
    // between, so movement, contact and carried part have to be switched off inside the inserter's
    // handler, not in its next update.
    Braces::Attached.Raise();
    EXPECT_FALSE(mover->canMove());
    EXPECT_FALSE(inserter.workingCollider->enabled());
    EXPECT_FALSE(inserter.attachementBaseObject->activeSelf());

    float farthest = 0;
    float previous = 0;
    bool rising = true;
    int frames = 0;
    while (inserter.swapping() && frames < 600) {
        harness.Step();
        ++frames;
        const Vector3 offset = swing.localPosition() - swingRest;
        // Out to the right and back towards the player.
        if (offset.sqrMagnitude() > 1e-12f) {
            EXPECT_NEAR(offset.x, -offset.z, 1e-5f);
            EXPECT_GT(offset.x, 0);
        }
        const float out = offset.magnitude();
        // Once the distance drops, `rising` stays false and later frames may only hold or shrink
        // it, so a second outward movement fails.
        if (rising && out < previous) rising = false;
        if (!rising) EXPECT_LE(out, previous + 1e-6f) << "the swing turns back once";
        farthest = std::max(farthest, out);
        previous = out;
        // The next bracket shows from halfway.
        EXPECT_EQ(inserter.attachementBaseObject->activeSelf(), inserter.swapAnimationTimer() >= 0.5f);
        // The condition is needed because the last step ends the swing and hands movement back
        // within the same frame.
        if (inserter.swapping()) EXPECT_FALSE(mover->canMove());
    }
    // 0.5 s at the default speed.
    EXPECT_NEAR(frames * GameHarness::frameTime, 1 / config.toolSwapAnimationSpeed,
                2 * GameHarness::frameTime);
    // The swing covers the configured distance along x and -z together, so its peak is longer by
    // the square root of 2: 0.1 on both gives about 0.141. The tolerance allows for frames that
    // miss the exact peak.
    EXPECT_NEAR(farthest, config.toolSwapAnimationDistance * std::sqrt(2.0f), 0.02f);
    EXPECT_LT((swing.localPosition() - swingRest).magnitude(), 1e-4f);
    EXPECT_TRUE(mover->canMove());
    EXPECT_TRUE(inserter.workingCollider->enabled());
    EXPECT_TRUE(inserter.attachementBaseObject->activeSelf());
}

TEST_F(BracesTest, InserterLetGoDuringItsSwingComesBackWithoutContact) {
    BracesInserterTool& inserter = MakeInserter();
    harness.Step();
    Braces::Attached.Raise();
    harness.StepSeconds(0.1f);
    // The finger lifts, then presses again, then lifts once more, all within the swing.
    ToolsController::Activated.Raise(false);
    ToolsController::Activated.Raise(true);
    EXPECT_FALSE(inserter.workingCollider->enabled()) << "on again in the middle of the swing";
    ToolsController::Activated.Raise(false);
    // One second outlasts the swing. The mover is released even with the finger up, while the
    // contact follows the last Activated received, here false.
    harness.StepSeconds(1);
    ASSERT_FALSE(inserter.swapping());
    EXPECT_TRUE(mover->canMove());
    EXPECT_FALSE(inserter.workingCollider->enabled());

    // The opposite order: the swing starts with the finger up and the press comes during it, so
    // the contact has to be switched on when the swing ends.
    Braces::Attached.Raise();
    ToolsController::Activated.Raise(true);
    harness.StepSeconds(1);
    EXPECT_TRUE(inserter.workingCollider->enabled()) << "working again when the swing ends";
}

TEST_F(BracesTest, InserterAttachesNoSecondBracketUntilItsSwingIsOver) {
    config.toolSwapAnimationDistance = 0.01f;
    MakeInserter();
    Braces& first = MakeBracket(11, {0, 0, 0});
    Braces& second = MakeBracket(21, {0.5f, 0, 0});
    ToothOf(first).MarkIssueAsReadyToClean(Issue::Braces);
    ToothOf(second).MarkIssueAsReadyToClean(Issue::Braces);
    HoldToolAt(first.transform().position(), GameHarness::frameTime * 2);
    ASSERT_TRUE(first.CanBeConnected());
    // The swing begun in the two frames above lasts 0.5 s, so 0.3 s on the second bracket falls
    // within it. Another 0.4 s goes past its end, and the tool must then attach without being
    // lifted first.
    HoldToolAt(second.transform().position(), 0.3f);
    EXPECT_FALSE(second.CanBeConnected()) << "attached while swinging";
    HoldToolAt(second.transform().position(), 0.4f);
    EXPECT_TRUE(second.CanBeConnected()) << "the tool works again after its swing";
}

// Angle between two rotations. q and -q are the same rotation, hence the absolute value; rounding
// can push the dot product above 1, where acos gives NaN, hence the clamp. A dot of 0.7071 gives 2
// * 45 = 90 degrees.
float Degrees(const Quaternion& a, const Quaternion& b) {
    const float dot = std::min(1.0f, std::abs(Quaternion::Dot(a, b)));
    return 2 * std::acos(dot) * 180 / Mathf::PI;
}

// Forward of a wire half against the way to the point it should look at.
float Aim(const Transform& wire, const Vector3& target) {
    // Both vectors have length 1, so this is the cosine of the angle between them: 1 when the wire
    // points at the target, -1 when it points away. The tests' limit of 0.9999 allows about 0.8
    // degrees.
    return Vector3::Dot(wire.forward(), (target - wire.position()).normalized());
}

TEST_F(BracesTest, WiresShowOnlyTowardsAttachedNeighboursAndPointAtEachOther) {
    Braces& b11 = MakeBracket(11, {-0.03f, 0, 0});
    Braces& b21 = MakeBracket(21, {0.03f, 0, 0});
    // Set back by 0.01 in z, so the wires between 21 and 22 must turn off the x axis to meet; a
    // fixed sideways direction would miss the limit.
    Braces& b22 = MakeBracket(22, {0.09f, 0, 0.01f});
    for (Braces* b : {&b11, &b21, &b22}) ToothOf(*b).MarkIssueAsReadyToClean(Issue::Braces);
    Touch(b11);
    EXPECT_FALSE(b11.rightWireObject->activeSelf()) << "21 is not attached yet";
    // Attaching 21 has to reach back to 11 as well, whose right half stayed hidden at its own
    // attach.
    Touch(b21);
    EXPECT_TRUE(b11.rightWireObject->activeSelf());
    EXPECT_TRUE(b21.leftWireObject->activeSelf());
    EXPECT_GT(Aim(*b11.rightWireTransform(), b21.leftWireTransform()->position()), 0.9999f);
    EXPECT_GT(Aim(*b21.leftWireTransform(), b11.rightWireTransform()->position()), 0.9999f);
    EXPECT_FALSE(b11.leftWireObject->activeSelf()) << "no neighbour on that side";
    EXPECT_FALSE(b21.rightWireObject->activeSelf()) << "22 is still waiting";
    EXPECT_FALSE(b22.leftWireObject->activeSelf());

    Touch(b22);
    EXPECT_TRUE(b21.rightWireObject->activeSelf());
    EXPECT_TRUE(b22.leftWireObject->activeSelf());
    EXPECT_GT(Aim(*b21.rightWireTransform(), b22.leftWireTransform()->position()), 0.9999f);
    EXPECT_GT(Aim(*b22.leftWireTransform(), b21.rightWireTransform()->position()), 0.9999f);
    EXPECT_FALSE(b22.rightWireObject->activeSelf());
}

TEST_F(BracesTest, BottomJawWireHalvesTradePlacesSoEachFacesItsNeighbour) {
    Braces& b41 = MakeBracket(41, {-0.03f, -0.1f, 0});
    Braces& b31 = MakeBracket(31, {0.03f, -0.1f, 0});
    // The mirrored template's halves, exchanged: left is towards -x again.
    EXPECT_LT(b31.leftWireTransform()->position().x, b31.rightWireTransform()->position().x);
    EXPECT_LT(b41.leftWireTransform()->position().x, b41.rightWireTransform()->position().x);
    for (Braces* b : {&b41, &b31}) ToothOf(*b).MarkIssueAsReadyToClean(Issue::Braces);
    Touch(b41);
    Touch(b31);
    EXPECT_TRUE(b41.rightWireObject->activeSelf());
    EXPECT_TRUE(b31.leftWireObject->activeSelf());
    EXPECT_GT(Aim(*b41.rightWireTransform(), b31.leftWireTransform()->position()), 0.9999f);
}

TEST_F(BracesTest, BracedTeethStraightenOnlyOnceTheWholeStageIsDone) {
    TeethConfig distortion;
    distortion.maxDisplacementX = distortion.maxDisplacementY = distortion.maxDisplacementZ = 0.01f;
    distortion.maxDistortionX = distortion.maxDistortionY = distortion.maxDistortionZ = 10;
    Braces& b11 = MakeBracket(11, {-0.03f, 0, 0});
    Braces& b21 = MakeBracket(21, {0.03f, 0, 0});
    for (Braces* b : {&b11, &b21}) {
        // SetUp moves the tooth off its starting pose, so it comes before Touch, which looks up
        // the bracket's position when called.
        ToothOf(*b).SetUp(distortion, 1);
        ToothOf(*b).MarkIssueAsReadyToClean(Issue::Braces);
    }
    Touch(b11);
    Touch(b21);
    Tooth& tooth = ToothOf(b11);
    // Folds displacement and turn into one number. With the factor 0.001 a turn of 10 degrees
    // weighs as much as a displacement of 0.01.
    auto offPose = [&] {
        return (tooth.transform().localPosition() - tooth.startingPosition()).magnitude() +
               Degrees(tooth.transform().localRotation(), tooth.startingRotation()) * 0.001f;
    };
    const float distorted = offPose();
    // With no distortion the relative limits further down would prove nothing, so the test stops
    // here in that case.
    ASSERT_GT(distorted, 1e-3f);

    TeethController::CleaningStageChanged.Raise(Issue::Engravings, Issue::Braces, 1);
    harness.StepSeconds(1);
    EXPECT_EQ(offPose(), distorted) << "another cleaning stage is not the end";

    TeethController::CleaningStageChanged.Raise(Issue::None, Issue::Engravings, 0);
    harness.Step();
    // One frame's share of the way at the authored rate.
    EXPECT_NEAR(offPose(), distorted * (1 - GameHarness::frameTime * config.lerpBackSpeed),
                distorted * 2e-3f);
    harness.StepSeconds(2);
    const float later = offPose();
    EXPECT_LT(later, distorted * 0.7f);
    EXPECT_GT(later, distorted * 0.5f) << "it eases back slowly";
    // The wires follow the moving teeth.
    EXPECT_GT(Aim(*b11.rightWireTransform(), b21.leftWireTransform()->position()), 0.9999f);
    EXPECT_GT(Aim(*b21.leftWireTransform(), b11.rightWireTransform()->position()), 0.9999f);
    // Covering a fixed share of what is left each frame meets both limits: a factor of 0.7 in two
    // seconds becomes 0.7 to the 16th, about 0.003, after 32 seconds.
    harness.StepSeconds(30);
    EXPECT_LT(offPose(), distorted * 0.01f);
}

}  // namespace
