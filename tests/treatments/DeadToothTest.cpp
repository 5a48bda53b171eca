/*
 * Drives the extraction of a dead tooth through simulated frames and checks its state, position,
 * material and events. The fixture builds teeth whose decay view carries a DeadTooth, and helpers
 * touch a tooth with the tool and then move a finger across the screen. A tooth must be ready
 * before the tool can grip it, and finger travel then feeds two halves of total progress, 0 to 0.5
 * for pulling the old tooth and 0.5 to 1 for pushing in the new one, with a timed swap between
 * them. Events are static, so the counters see every tooth in the scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "debug/SkipLevelButtonDebug.h"
#include "economy/SkinsConfig.h"
#include "economy/SkinsController.h"
#include "monetization/SkipLevelButton.h"
#include "patient/StressController.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "treatments/TreatmentFixture.h"
#include "treatments/deadtooth/DeadTooth.h"
#include "treatments/deadtooth/DeadToothConfig.h"
#include "treatments/deadtooth/DeadToothInstaller.h"
#include "tutorial/GuideMrg.h"

namespace {

// A tooth's issueObjects is indexed by issue value, so this is the slot where the dead tooth's
// view has to sit.
constexpr int decayView = static_cast<int>(Issue::Decay);

class DeadToothTest : public TreatmentFixture {
protected:
    void SetUp() override {
        TreatmentFixture::SetUp();
        // Bound before a test builds its tooth. The container hands out this very object, so
        // expectations that read config use the same speed and height as the code under test.
        container.BindInstance<DeadToothConfig>(&config);
    }

    // A dead tooth at `position` whose view is a grip sphere over a model and the extractor's view; without
    // `grippable` the view has no collider.
    DeadTooth& BuildDeadTooth(int id, const Vector3& position = Vector3::zero, bool grippable = true) {
        Tooth* made = nullptr;
        DeadTooth* dead = nullptr;
        {
            ConstructionScope construction(scene);
            made = &MakeTooth(id);
            made->transform().SetPosition(position);
            GameObject& view = scene.CreateGameObject("view3", &made->transform());
            // The view is looked up again below as issueObjects[decayView], so this push has to
            // land on that index.
            made->issueObjects.push_back(&view);
            view.layer = LayerMask::NameToLayer("Teeth");
            if (grippable) {
                auto& sphere = view.AddComponent<SphereCollider>();
                sphere.SetRadius(0.05f);
                sphere.SetIsTrigger(true);
            }
            scene.CreateGameObject("model", &view.transform())
                .AddComponent<MeshRenderer>()
                .SetSharedMaterial(&dead_);
            // Slot 0 holds the healthy tooth. Its material is what the new tooth takes over when
            // there is no skin, and the dead material sits on another renderer so that the two can
            // be told apart.
            made->issueObjects[0]->AddComponent<MeshRenderer>().SetSharedMaterial(&enamel);
            GameObject& extractor = scene.CreateGameObject("extractor", &view.transform());
            dead = &view.AddComponent<DeadTooth>();
            // Set while the construction scope is still open, so the component has its extractor
            // view before the first frame runs.
            dead->extractorView = &extractor;
        }
        GiveIssues(*made, {Issue::Decay});
        made->issueObjects[decayView]->SetActive(true);
        harness.Step();
        return *dead;
    }

    // The tooth is ready, the tool touches it and leaves again.
    void Grip(Tooth& tooth) {
        // Readiness comes before the touch, because a contact outside the issue's turn is not
        // meant to start anything. The grip outlasts the contact: after the tool is lifted,
        // removingStarted stays true and finger travel does the rest.
        tooth.MarkIssueAsReadyToClean(Issue::Decay);
        HoldToolAt(tooth.transform().position(), GameHarness::frameTime * 3);
        LiftTool();
    }

    // The finger goes down at `from`, moves by each step, one a frame, and stays down.
    void Swipe(Vector2 from, const std::vector<Vector2>& steps) {
        // Lifts any finger left down by an earlier call and lets a frame see it, so that the press
        // below is a new touch and not a long move from the old position.
        harness.input().Release();
        harness.Step();
        harness.input().Press(from);
        // The press gets a frame of its own, which makes `from` the point that the first move is
        // measured against. Every step then counts in full: ten steps of a tenth of the width add
        // up to one whole width.
        harness.Step();
        Vector2 at = from;
        for (Vector2 step : steps) {
            at += step;
            harness.input().Move(at);
            harness.Step();
        }
    }

    static std::vector<Vector2> Steps(int count, Vector2 step) { return std::vector<Vector2>(count, step); }
    static float Width() { return static_cast<float>(Screen::width()); }
    // Sums the sizes of the vector part of the rotation. It is not an angle in degrees, but it is
    // zero exactly when the tooth is unrotated and grows with a small tilt, which is enough to
    // compare against zero.
    static float Angle(const DeadTooth& tooth) {
        const Quaternion r = tooth.transform().localRotation();
        return std::abs(r.x) + std::abs(r.y) + std::abs(r.z);
    }

    DeadToothConfig config;
    Material dead_{"dead"};
    Material enamel{"enamel"};
    std::vector<float> progress;
    // Declared after progress on purpose: members are destroyed in reverse order, so the
    // subscription goes before the vector its handler writes to.
    Subscription progressSubscription =
        DeadTooth::ProgressChanged.Subscribe([this](float p) { progress.push_back(p); });
    // The events belong to the class and not to one tooth, so in tests with two teeth these counts
    // are totals over both.
    RaiseCounter removingStarted{DeadTooth::RemovingStarted};
    RaiseCounter pullStart{DeadTooth::PullStart};
    RaiseCounter pulled{DeadTooth::Pulled};
    RaiseCounter replaced{DeadTooth::Replaced};
    RaiseCounter removed{DeadTooth::Removed};
    RaiseCounter issuesFixed{Tooth::IssueFixed};
};

TEST_F(DeadToothTest, SwipesPullTheToothOutToHalfThenPushTheNewOneInToFull) {
    DeadTooth& dead = BuildDeadTooth(11);
    Tooth& tooth = *dead.GetComponentInParent<Tooth>();
    EXPECT_FALSE(dead.extractorView->activeSelf());
    Grip(tooth);
    EXPECT_TRUE(dead.removingStarted());
    EXPECT_TRUE(dead.extractorView->activeSelf());
    // At least one and not exactly one, since the tool stays in contact for several frames. Later
    // checks compare with a stored count for the same reason.
    EXPECT_GE(removingStarted.count, 1);

    // A tenth of the width a frame: 0.1 x 0.33 of pull, a quarter of that... half of it in total progress.
    progress.clear();
    Swipe({100, 900}, Steps(10, {Width() * 0.1f, 0}));
    EXPECT_NEAR(dead.pullingProgress(), 0.33f, 1e-4f);
    EXPECT_NEAR(progress.back(), 0.165f, 1e-4f);
    for (float p : progress) EXPECT_LE(p, 0.5f);
    // Out of the gum, downwards on the top jaw.
    EXPECT_NEAR(dead.transform().localPosition().y, -0.33f * config.pullingHeight, 1e-4f);
    // Continues from 0.33 with a new touch. Each step adds 0.1 x 0.33 = 0.033, so 30 steps in all
    // give 0.99 and only the 31st, at 1.023, completes the pull. The total must still stop at
    // exactly 0.5.
    Swipe({100, 900}, Steps(21, {Width() * 0.1f, 0}));
    EXPECT_TRUE(dead.isPulled());
    EXPECT_FLOAT_EQ(progress.back(), 0.5f);
    EXPECT_EQ(pulled.count, 1);

    // The swap runs by the clock and raises no progress; the new tooth wears the healthy tooth's enamel
    // from its middle on (no skins in this scene).
    const size_t atSwap = progress.size();
    // The two waits fall on either side of the middle of a one second swap: the old material is
    // still there at 0.45 s and the new one is there at 0.55 s.
    harness.StepSeconds(0.45f);
    EXPECT_EQ(dead.GetComponentInChildren<MeshRenderer>()->sharedMaterial(), &dead_);
    harness.StepSeconds(0.1f);
    EXPECT_EQ(dead.GetComponentInChildren<MeshRenderer>()->sharedMaterial(), &enamel);
    // 0.55 s of the swap, or 33 frames at 60 a second, have passed, which leaves about 27 of its
    // 60. The limit of 60 keeps the loop from running forever if the swap does not end.
    int frames = 0;
    for (; frames < 60 && !dead.isReplaced(); ++frames) harness.Step();
    EXPECT_NEAR(frames, 27, 1);
    EXPECT_EQ(replaced.count, 1);
    EXPECT_EQ(progress.size(), atSwap);

    progress.clear();
    Swipe({100, 900}, Steps(30, {Width() * 0.1f, 0}));
    ASSERT_FALSE(progress.empty());
    // The second half maps its own pull of 0 to 1 onto 0.5 to 1. Thirty steps give 0.99, so the
    // total is 1 - 0.5 x 0.01 = 0.995, just short of done.
    EXPECT_NEAR(progress.back(), 1 - 0.5f * (1 - 30 * 0.1f * 0.33f), 1e-4f);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    for (float p : progress) EXPECT_GE(p, 0.5f);
    EXPECT_EQ(removed.count, 0);
    // One more step takes the push to 1.023, past the end. The total is held at 1, and the further
    // step must not raise Removed or IssueFixed again.
    Swipe({100, 900}, Steps(2, {Width() * 0.1f, 0}));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(dead.isFixed());
    EXPECT_EQ(removed.count, 1);
    EXPECT_EQ(issuesFixed.count, 1);
    EXPECT_FALSE(tooth.CheckIfAffectedByIssue(Issue::Decay));
    EXPECT_FALSE(dead.extractorView->activeSelf());
    EXPECT_TRUE(tooth.issueObjects[0]->activeSelf());

    // Done for good.
    const size_t reports = progress.size();
    // Stored because a grip may have raised the event more than once. Touching and swiping the
    // finished tooth again must leave all three counts as they are.
    const int grips = removingStarted.count;
    HoldToolAt(Vector3::zero, 0.2f);
    Swipe({100, 900}, Steps(10, {Width() * 0.1f, 0}));
    EXPECT_EQ(progress.size(), reports);
    EXPECT_EQ(removingStarted.count, grips);
    EXPECT_EQ(removed.count, 1);
}

TEST_F(DeadToothTest, TheNewToothWearsTheSelectedToothSkin) {
    Material skin{"skin"};
    SkinsConfig skins;
    skins.teethSkins = {&skin};
    // The skins are bound before the SkinsController is created and before the tooth is built, so
    // the selected skin is already known when the swap asks for a material.
    container.BindInstance<SkinsConfig>(&skins);
    {
        ConstructionScope construction(scene);
        scene.CreateGameObject("skins").AddComponent<SkinsController>();
    }
    DeadTooth& dead = BuildDeadTooth(11);
    Grip(*dead.GetComponentInParent<Tooth>());
    // Skipping runs the pull without a finger and the swap at double speed. The swap then takes
    // half a second with its middle at 0.25 s, so the checks at 0.2 s and 0.3 s fall on either
    // side of it.
    SkipLevelButton::SkipLevelRequested.Raise();
    for (int frame = 0; frame < 60 && !dead.isPulled(); ++frame) harness.Step();
    harness.StepSeconds(0.2f);
    EXPECT_EQ(dead.GetComponentInChildren<MeshRenderer>()->sharedMaterial(), &dead_);
    harness.StepSeconds(0.1f);
    EXPECT_EQ(dead.GetComponentInChildren<MeshRenderer>()->sharedMaterial(), &skin);
}

// Same swipe as for tooth 11, but 31 is in the bottom jaw. A pull of 0.33 moves it by +0.33 x
// pullingHeight, where the top tooth moves by the same amount downwards.
TEST_F(DeadToothTest, ABottomToothComesOutUpwards) {
    DeadTooth& dead = BuildDeadTooth(31);
    Grip(*dead.GetComponentInParent<Tooth>());
    Swipe({100, 900}, Steps(10, {Width() * 0.1f, 0}));
    EXPECT_NEAR(dead.transform().localPosition().y, 0.33f * config.pullingHeight, 1e-4f);
}

// The name becomes part of the test's name, so it has to be unique among the cases and made of
// letters, digits or underscores.
struct PathCase {
    const char* name;
    std::vector<Vector2> steps;  // in screen widths
};

class DeadToothPathTest : public DeadToothTest, public ::testing::WithParamInterface<PathCase> {};

// Half a screen width of path, however it is drawn, is half a width's worth of pull.
TEST_P(DeadToothPathTest, OnlyThePathsLengthCounts) {
    DeadTooth& dead = BuildDeadTooth(11);
    Grip(*dead.GetComponentInParent<Tooth>());
    std::vector<Vector2> steps;
    // Both axes are scaled by the screen width, so a vertical step of 0.5 is as long as a
    // horizontal one and has to give the same pull.
    for (Vector2 step : GetParam().steps) steps.push_back(step * Width());
    Swipe({540, 900}, steps);
    EXPECT_NEAR(dead.pullingProgress(), 0.5f * config.pullingSpeed, 1e-4f);
}

// Every path is 0.5 long in total. ToAndFro walks five tenths but ends only 0.1 from its start,
// and Diagonal has length sqrt(0.09 + 0.16) = 0.5, so measuring net displacement or a single axis
// would fail here.
INSTANTIATE_TEST_SUITE_P(
    Paths, DeadToothPathTest,
    ::testing::Values(PathCase{"Right", {{0.25f, 0}, {0.25f, 0}}}, PathCase{"Left", {{-0.5f, 0}}},
                      PathCase{"ToAndFro", {{0.1f, 0}, {-0.1f, 0}, {0.1f, 0}, {-0.1f, 0}, {0.1f, 0}}},
                      PathCase{"Down", {{0, -0.2f}, {0, -0.3f}}}, PathCase{"Diagonal", {{0.3f, 0.4f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeadToothTest, AStillFingerAddsNothingAndANewTouchStartsWithoutAJump) {
    DeadTooth& dead = BuildDeadTooth(11);
    Grip(*dead.GetComponentInParent<Tooth>());
    Swipe({100, 900}, Steps(5, {0, 0}));
    EXPECT_FLOAT_EQ(dead.pullingProgress(), 0.0f);
    Swipe({100, 900}, Steps(1, {Width() * 0.2f, 0}));
    const float before = dead.pullingProgress();
    EXPECT_NEAR(before, 0.2f * config.pullingSpeed, 1e-4f);
    // The finger goes up at 0.2 of a width from x = 100 and comes down at (900, 200). If the old
    // position were kept as the reference, that distance would show up as pull.
    harness.input().Release();
    harness.Step();
    // Far from where it went up.
    Swipe({900, 200}, Steps(3, {0, 0}));
    EXPECT_FLOAT_EQ(dead.pullingProgress(), before);
}

TEST_F(DeadToothTest, ItWigglesFromItsTurnOnAndTheGuideFreezesEverything) {
    DeadTooth& dead = BuildDeadTooth(11);
    Tooth& tooth = *dead.GetComponentInParent<Tooth>();
    harness.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Angle(dead), 0.0f);
    // Only the turn is given here and no grip, so the rotation that follows shows that the wiggle
    // does not wait for the tool.
    tooth.MarkIssueAsReadyToClean(Issue::Decay);
    harness.StepSeconds(0.2f);
    EXPECT_GT(Angle(dead), 0.0f);

    HoldToolAt(Vector3::zero, GameHarness::frameTime * 3);
    LiftTool();
    Swipe({100, 900}, Steps(2, {Width() * 0.05f, 0}));
    const float beforeGuide = dead.pullingProgress();
    GuideMrg::OnStartGuiding.Raise(true, true);
    // Taken right after the guide starts, with no frame in between. Any wiggle during the ten
    // frames below would make the comparison fail.
    const Quaternion frozen = dead.transform().localRotation();
    const int pullStarts = pullStart.count;
    progress.clear();
    // The finger stays down and goes on.
    for (int i = 1; i <= 10; ++i) {
        harness.input().Move({100 + Width() * (0.1f + 0.1f * i), 900});
        harness.Step();
    }
    EXPECT_EQ(pullStart.count, pullStarts);
    EXPECT_TRUE(progress.empty());
    EXPECT_FLOAT_EQ(dead.pullingProgress(), beforeGuide);
    EXPECT_EQ(dead.transform().localRotation(), frozen);

    // The first move after the guide ends, to 1.2 widths, only sets a new reference point. The
    // second, to 1.3, adds 0.1 of a width. Counting from where the guide began would add 1.2
    // widths instead.
    GuideMrg::OnStartGuiding.Raise(false, false);
    harness.input().Move({100 + Width() * 1.2f, 900});
    harness.Step();
    harness.input().Move({100 + Width() * 1.3f, 900});
    harness.Step();
    EXPECT_GT(pullStart.count, pullStarts);
    EXPECT_FALSE(progress.empty());
    // The finger's travel while frozen is not caught up: only the last tenth of a width counts.
    EXPECT_NEAR(dead.pullingProgress(), beforeGuide + 0.1f * config.pullingSpeed, 1e-4f);
}

// Each case raises one event, and all of them have to lead to the same automatic run.
struct AutoCase {
    const char* name;
    std::function<void()> raise;
};

class DeadToothAutoTest : public DeadToothTest, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(DeadToothAutoTest, AGrippedToothFinishesByItselfWithTheSwapAtDoubleSpeed) {
    DeadTooth& dead = BuildDeadTooth(11);
    // Ready for cleaning but a whole unit away from the tool, so it is never gripped. It shows
    // that the events act on a started extraction and not on every ready tooth.
    DeadTooth& untouched = BuildDeadTooth(12, {1, 0, 0});
    untouched.GetComponentInParent<Tooth>()->MarkIssueAsReadyToClean(Issue::Decay);
    Grip(*dead.GetComponentInParent<Tooth>());
    int frame = 0;
    int pulledAt = -1;
    int replacedAt = -1;
    // The handlers store the index of the frame being stepped, counted from 0, so an event in the
    // 31st step reads 30.
    Subscription a = DeadTooth::Pulled.Subscribe([&] { pulledAt = frame; });
    Subscription b = DeadTooth::Replaced.Subscribe([&](int) { replacedAt = frame; });
    GetParam().raise();
    EXPECT_TRUE(dead.isSkipped());
    // A full run takes about 31 + 30 + 31 = 92 frames, so 200 is only a guard against a tooth that
    // never finishes.
    for (; frame < 200 && !dead.isFixed(); ++frame) harness.Step();
    EXPECT_TRUE(dead.isFixed());
    EXPECT_EQ(removed.count, 1);
    // A tenth of a width a frame: 31 frames a half, and the swap in half a second.
    EXPECT_EQ(pulledAt, 30);
    EXPECT_NEAR(replacedAt - pulledAt, 30, 1);
    EXPECT_NEAR(frame - replacedAt, 31, 1);
    // Only a started extraction runs by itself.
    EXPECT_FALSE(untouched.isFixed());
    EXPECT_FLOAT_EQ(untouched.pullingProgress(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, DeadToothAutoTest,
    ::testing::Values(AutoCase{"Skip", [] { SkipLevelButton::SkipLevelRequested.Raise(); }},
                      AutoCase{"DebugSkip", [] { SkipLevelButtonDebug::SkipLevelRequested.Raise(); }},
                      AutoCase{"StressLimit", [] { StressController::LimitReached.Raise(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeadToothTest, OneToothIsGrippedAtATimeAndOnlyByTheTool) {
    DeadTooth& first = BuildDeadTooth(11);
    // The grip spheres have radius 0.05 and their centres are 0.03 apart, so they overlap. A tool
    // at x = 0.015 is inside both at once, and the test has to cope with either one winning.
    DeadTooth& second = BuildDeadTooth(12, {0.03f, 0, 0});
    first.GetComponentInParent<Tooth>()->MarkIssueAsReadyToClean(Issue::Decay);
    second.GetComponentInParent<Tooth>()->MarkIssueAsReadyToClean(Issue::Decay);
    // Something else than the tool brushing past grips nothing.
    tool->layer = LayerMask::NameToLayer("Default");
    HoldToolAt({0.015f, 0, 0}, GameHarness::frameTime * 3);
    LiftTool();
    EXPECT_EQ(removingStarted.count, 0);
    tool->layer = LayerMask::NameToLayer("Tool");
    HoldToolAt({0.015f, 0, 0}, GameHarness::frameTime * 3);
    LiftTool();
    // Unequal flags mean that exactly one of the two was gripped. Which one is left open, and the
    // references below sort them out.
    EXPECT_NE(first.removingStarted(), second.removingStarted());
    DeadTooth& gripped = first.removingStarted() ? first : second;
    DeadTooth& other = first.removingStarted() ? second : first;
    EXPECT_FALSE(other.extractorView->activeSelf());
    SkipLevelButton::SkipLevelRequested.Raise();
    // Two seconds are enough for the whole automatic run of about 92 frames, after which the grip
    // has to be free again.
    harness.StepSeconds(2.0f);
    EXPECT_TRUE(gripped.isFixed());
    EXPECT_EQ(removed.count, 1);
    // Free again: the other can be gripped now.
    HoldToolAt(other.transform().position(), GameHarness::frameTime * 3);
    EXPECT_TRUE(other.removingStarted());
}

// Nothing can grip it and nothing is left to wait for: the stage must not be held by it.
TEST_F(DeadToothTest, ADeadToothWithoutAGripIsAnErrorAndCountsAsFixedWhenItsTurnComes) {
    // Capturing starts before the tooth is built, because the error is logged during the build.
    LogCapture capture;
    DeadTooth& dead = BuildDeadTooth(11, Vector3::zero, false);
    EXPECT_TRUE(capture.Contains("DeadTooth view3: no collider to grip the tooth by"));
    Tooth& tooth = *dead.GetComponentInParent<Tooth>();
    std::vector<std::string> order;
    Subscription a = DeadTooth::Removed.Subscribe([&] { order.push_back("removed"); });
    Subscription b = Tooth::IssueFixed.Subscribe(
        [&](Tooth* t, Issue issue) { order.push_back("fixed " + std::to_string(t->toothId)); });
    // No frame is stepped after this call, so the tooth has to finish inside it: Removed first,
    // then the tooth's own IssueFixed, with a single progress report of 1.
    tooth.MarkIssueAsReadyToClean(Issue::Decay);
    EXPECT_EQ(order, (std::vector<std::string>{"removed", "fixed 11"}));
    EXPECT_EQ(progress, std::vector<float>{1.0f});
    EXPECT_TRUE(dead.isFixed());
    EXPECT_TRUE(tooth.issueObjects[0]->activeSelf());
}

TEST(DeadToothInstallerTest, BindsItsConfigForTheDeadToothAndReportsAMissingOne) {
    DeadToothConfig config;
    DeadToothInstaller installer;
    EXPECT_EQ(installer.treatedIssue(), ToothIssueDefinition::Decay);
    Container container;
    LogCapture capture;
    // Without a config the installer logs and binds nothing, and it can be run again on the same
    // container once the config is set.
    installer.InstallBindings(container);
    EXPECT_FALSE(container.HasBinding<DeadToothConfig>());
    EXPECT_TRUE(capture.Contains("DeadToothInstaller: no DeadToothConfig set in configControl"));
    installer.configControl = &config;
    installer.InstallBindings(container);
    EXPECT_EQ(container.Resolve<DeadToothConfig>(), &config);
}

}  // namespace
