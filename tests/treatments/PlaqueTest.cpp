/*
 * Tests a tooth's plaque crust from its first frame until it is finished. The fixture builds front
 * and back fragments on one of two teeth; a test then marks an issue as ready to clean and takes
 * fragments off, by holding the tool on them or by calling PeelOff. Results are read from the
 * fragments, the crust's own counts and counters on static events. Config values that shape the
 * crust are set before BuildCrust, because pre-shattering is already done when it returns. Shorter
 * tests cover the plaque material drawn at a stage start and the binding of the config.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "flow/StagesController.h"
#include "platform/log/Log.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "treatments/TreatmentFixture.h"
#include "treatments/plaque/Decay.h"
#include "treatments/plaque/DecayConfig.h"
#include "treatments/plaque/DecayFragment.h"
#include "treatments/plaque/DecayInstaller.h"
#include "treatments/plaque/DecayParticleSystemColorController.h"

namespace {

// The colliders have a radius of 0.03, so neighbours in a row are 0.04 apart at their surfaces and
// the two rows 0.24. No fragment overlaps another at the start.
constexpr float spacing = 0.1f;
constexpr float backRowHeight = 0.3f;

class PlaqueTest : public TreatmentFixture {
protected:
    void SetUp() override {
        TreatmentFixture::SetUp();
        // Pre-shattering takes fragments away before a test begins and would upset the exact
        // counts, so it is off unless a test sets this to 1 ahead of BuildCrust.
        config.preshateredProbabilty = 0;
        // The address of the member is bound, so a test can still change the fields after SetUp.
        container.BindInstance<DecayConfig>(&config);
    }

    // A crust of `front` fragments in a row along x and `back` fragments in a row above it, on a tooth that
    // carries `issues`; with `readyInTheFirstFrame` its plaque turn comes before the crust's first frame, as
    // for the first cleaning stage of a set.
    void BuildCrust(int front, int back, const std::vector<Issue>& issues = {Issue::Plaque},
                    bool readyInTheFirstFrame = false) {
        {
            ConstructionScope construction(scene);
            tooth = &MakeTooth(11);
            other = &MakeTooth(12);
            GameObject& view = *tooth->issueObjects[static_cast<int>(Issue::Plaque)];
            decay = &view.AddComponent<Decay>();
            for (int i = 0; i < front + back; ++i) {
                // Indices below `front` make the lower row, and the column starts again at zero
                // for the upper one. With 10 front fragments, i = 11 is back fragment 1, at x 0.1
                // and y 0.3.
                const bool isFront = i < front;
                const int column = isFront ? i : i - front;
                GameObject& piece = scene.CreateGameObject("fragment" + std::to_string(i), &view.transform());
                piece.layer = LayerMask::NameToLayer("Fragment");
                piece.transform().SetPosition({spacing * column, isFront ? 0 : backRowHeight, 0});
                piece.AddComponent<Rigidbody>();
                piece.AddComponent<SphereCollider>().SetRadius(0.03f);
                piece.AddComponent<MeshRenderer>();
                DecayFragment& fragment = piece.AddComponent<DecayFragment>();
                // A front fragment goes into both lists, a back one only into the full list. Front
                // ones are added first, and Back depends on that order.
                if (isFront) decay->frontDecayFragments.push_back(&fragment);
                decay->allDecayFragments.push_back(&fragment);
            }
        }
        GiveIssues(*tooth, issues);
        // The second tooth has plaque of its own, so a test can give it a genuine plaque turn and
        // check that this crust ignores it.
        GiveIssues(*other, {Issue::Plaque});
        // This has to come before the step: afterwards the crust would already have had its first
        // frame.
        if (readyInTheFirstFrame) tooth->MarkIssueAsReadyToClean(Issue::Plaque);
        harness.Step();
    }

    DecayFragment& Front(int i) const { return *decay->frontDecayFragments[i]; }
    DecayFragment& Back(int i) const {
        return *decay->allDecayFragments[decay->frontDecayFragments.size() + i];
    }
    // These are the places the fragments were built at. They do not follow a piece that has come
    // off and fallen.
    static Vector3 FrontPosition(int i) { return {spacing * i, 0, 0}; }
    static Vector3 BackPosition(int i) { return {spacing * i, backRowHeight, 0}; }

    // Counts both rows by their present state. Pre-shattered pieces are included, but a piece that
    // was parked after its fall is not, as it no longer reports itself as peeled off.
    int PeeledCount() const {
        return static_cast<int>(std::count_if(decay->allDecayFragments.begin(),
                                              decay->allDecayFragments.end(),
                                              [](DecayFragment* f) { return f->IsPeeledOff(); }));
    }

    // Holds the tool on each of the first `count` front fragments until it flies off.
    void ScrapeFront(int count, float seconds) {
        // `seconds` must cover the health of a fragment, or the tool moves on while the piece is
        // still attached.
        for (int i = 0; i < count; ++i) HoldToolAt(FrontPosition(i), seconds);
        LiftTool();
    }

    DecayConfig config;
    Tooth* tooth = nullptr;
    Tooth* other = nullptr;
    Decay* decay = nullptr;
    // The counters are members, so they exist before BuildCrust runs and also catch events raised
    // during the crust's first frame.
    RaiseCounter fragmentsRemoved{DecayFragment::Removed};
    RaiseCounter crustsRemoved{Decay::Removed};
    RaiseCounter issuesFixed{Tooth::IssueFixed};
};

TEST_F(PlaqueTest, FragmentUnderTheToolWobblesForItsHealthThenFliesOff) {
    BuildCrust(5, 0);
    tooth->MarkIssueAsReadyToClean(Issue::Plaque);
    const Quaternion before = Front(0).transform().localRotation();
    HoldToolAt(FrontPosition(0), 0.5f);
    // Interrupted contact keeps the health it lost.
    LiftTool();
    harness.StepSeconds(0.5f);
    HoldToolAt(FrontPosition(0), 0.4f);
    EXPECT_FALSE(Front(0).IsPeeledOff());
    EXPECT_GT(Front(0).currentHealthPoints(), 0.0f);
    EXPECT_LT(Front(0).currentHealthPoints(), 0.2f);
    EXPECT_GT(Quaternion::Angle(before, Front(0).transform().localRotation()), 0.5f);
    HoldToolAt(FrontPosition(0), 0.2f);
    EXPECT_TRUE(Front(0).IsPeeledOff());
    EXPECT_EQ(fragmentsRemoved.count, 1);
    EXPECT_EQ(PeeledCount(), 1);
    EXPECT_EQ(decay->decaysPeeled(), 1);
    EXPECT_FALSE(Front(0).GetComponent<Collider>()->enabled());
    EXPECT_TRUE(Front(0).GetComponent<Rigidbody>()->useGravity);
    // It falls away.
    harness.StepSeconds(0.5f);
    EXPECT_LT(Front(0).transform().position().y, -0.5f);
}

// `otherTooth` picks the tooth that gets the turn. Issue::None stands for no turn at all, which
// the test honours only when `otherTooth` is false.
struct NoStartCase {
    const char* name;
    bool otherTooth;
    Issue issue;
    std::vector<Issue> issues;  // of the crust's tooth
};

class PlaqueNoStartTest : public PlaqueTest, public ::testing::WithParamInterface<NoStartCase> {};

TEST_P(PlaqueNoStartTest, FragmentsStayInertWithoutTheirOwnReadyToClean) {
    const NoStartCase& c = GetParam();
    BuildCrust(3, 0, c.issues);
    if (c.otherTooth) other->MarkIssueAsReadyToClean(c.issue);
    if (!c.otherTooth && c.issue != Issue::None) tooth->MarkIssueAsReadyToClean(c.issue);
    const Quaternion before = Front(0).transform().localRotation();
    // Two seconds is well beyond the 1.1 s of contact that takes a fragment off in the wobble
    // test, so a fragment that survives was not merely given too little time.
    HoldToolAt(FrontPosition(0), 2.0f);
    EXPECT_FALSE(decay->canBeCleaned());
    EXPECT_FALSE(Front(0).canBePeeled());
    EXPECT_FALSE(Front(0).IsPeeledOff());
    EXPECT_EQ(fragmentsRemoved.count, 0);
    // An inert fragment must not even wobble, so its rotation has to be exactly the one it started
    // with.
    EXPECT_FLOAT_EQ(Quaternion::Angle(before, Front(0).transform().localRotation()), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaqueNoStartTest,
    ::testing::Values(NoStartCase{"BeforeAnyStage", false, Issue::None, {Issue::Plaque}},
                      NoStartCase{"OtherTooth", true, Issue::Plaque, {Issue::Plaque}},
                      NoStartCase{"OtherIssue", false, Issue::Caries, {Issue::Plaque, Issue::Caries}},
                      NoStartCase{"ToothWithoutPlaque", false, Issue::Plaque, {Issue::Caries}}),
    [](const auto& info) { return std::string(info.param.name); });

// Nine of ten front fragments meet the default share. The back fragment and eight front ones make
// nine removals but only eight that count, so the crust stays open; the ninth front one finishes
// it, and the sweep takes the last front and the last back piece, which makes twelve.
TEST_F(PlaqueTest, NinetyPercentOfTheFrontFinishesTheCrustExactlyOnce) {
    // Quick fragments, so none has fallen far enough to be parked (and launched again) by the sweep.
    config.fragmentHealthPointsMin = 0.1f;
    // Equal bounds give each fragment the same 0.1 health, which the 0.2 s holds below cover.
    config.fragmentHealthPointsMax = 0.1f;
    BuildCrust(10, 2, {Issue::Plaque, Issue::Caries});
    // Both callbacks write to one list, so it shows their order as well as their number. It is
    // declared before the subscriptions and therefore outlives them.
    std::vector<std::string> order;
    Subscription a = Decay::Removed.Subscribe([&] { order.push_back("crust"); });
    Subscription b = Tooth::IssueFixed.Subscribe([&](Tooth* t, Issue issue) {
        order.push_back("fixed " + std::to_string(t->toothId) + " " +
                        std::to_string(static_cast<int>(issue)));
    });
    tooth->MarkIssueAsReadyToClean(Issue::Plaque);
    // A back fragment comes off under the tool but does not count.
    HoldToolAt(BackPosition(0), 0.2f);
    EXPECT_TRUE(Back(0).IsPeeledOff());
    ScrapeFront(8, 0.2f);
    EXPECT_EQ(decay->decaysPeeled(), 8);
    EXPECT_EQ(fragmentsRemoved.count, 9);
    EXPECT_EQ(crustsRemoved.count, 0);
    EXPECT_FALSE(decay->cleaned());
    HoldToolAt(FrontPosition(8), 0.2f);
    EXPECT_TRUE(decay->cleaned());
    EXPECT_EQ(PeeledCount(), 12);
    // Every fragment flew off once: the back one and nine front ones under the tool, the rest in the sweep.
    EXPECT_EQ(fragmentsRemoved.count, 12);
    EXPECT_EQ(crustsRemoved.count, 1);
    EXPECT_EQ(issuesFixed.count, 1);
    // The crust reports itself before the tooth reports the fix. In the second entry 11 is the
    // tooth's id and 1 the number of Issue::Plaque.
    EXPECT_EQ(order, (std::vector<std::string>{"crust", "fixed 11 1"}));
    EXPECT_FALSE(tooth->CheckIfAffectedByIssue(Issue::Plaque));
    EXPECT_TRUE(tooth->CheckIfAffectedByIssue(Issue::Caries));
    // Nothing is left to count.
    for (DecayFragment* fragment : decay->allDecayFragments) fragment->PeelOff();
    harness.StepSeconds(1.0f);
    EXPECT_EQ(crustsRemoved.count, 1);
    EXPECT_EQ(issuesFixed.count, 1);
}

struct ThresholdCase {
    int front;
    float required;
    int finishingFragment;  // one-based
};

class PlaqueThresholdTest : public PlaqueTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(PlaqueThresholdTest, TheSweepStartsAtTheRequiredShareOfFrontFragments) {
    const ThresholdCase& c = GetParam();
    config.requiredProcentageClean = c.required;
    BuildCrust(c.front, 3);
    tooth->MarkIssueAsReadyToClean(Issue::Plaque);
    // PeelOff is called directly and no frame runs in between, so no piece falls far enough to be
    // parked and the counts stay exact.
    for (int i = 0; i < c.finishingFragment - 1; ++i) Front(i).PeelOff();
    EXPECT_EQ(crustsRemoved.count, 0);
    EXPECT_EQ(PeeledCount(), c.finishingFragment - 1);
    Front(c.finishingFragment - 1).PeelOff();
    EXPECT_EQ(crustsRemoved.count, 1);
    EXPECT_EQ(issuesFixed.count, 1);
    // The three back fragments never counted towards the share, yet the sweep takes them along
    // with the remaining front ones.
    EXPECT_EQ(PeeledCount(), c.front + 3);
    EXPECT_EQ(fragmentsRemoved.count, c.front + 3);
}

// The share is rounded up to whole fragments: 0.9 of 20 is 18 and 0.5 of 4 is 2, while 0.9 of a
// single fragment still needs that one. A share of 1.0 leaves no front fragment for the sweep.
INSTANTIATE_TEST_SUITE_P(Shares, PlaqueThresholdTest,
                         ::testing::Values(ThresholdCase{20, 0.9f, 18}, ThresholdCase{10, 0.9f, 9},
                                           ThresholdCase{4, 0.5f, 2}, ThresholdCase{3, 1.0f, 3},
                                           ThresholdCase{1, 0.9f, 1}));

TEST_F(PlaqueTest, PreShatteringHidesTheFragmentsAroundOneFrontFragment) {
    config.preshateredProbabilty = 1;
    // The distance lies between one spacing and two, 0.1 and 0.2, so only direct neighbours of the
    // chosen fragment are hidden with it.
    config.preshateredDistance = 0.15f;
    BuildCrust(10, 0);
    std::vector<int> hidden;
    for (int i = 0; i < 10; ++i) {
        if (Front(i).IsPeeledOff()) hidden.push_back(i);
    }
    // The centre and its neighbours within 0.15: two at an end of the row, three elsewhere.
    ASSERT_GE(hidden.size(), 2u);
    ASSERT_LE(hidden.size(), 3u);
    // The indices were collected in rising order, so this holds only for an unbroken run: 3, 4, 5
    // gives 5 - 3 = 2, one less than the three hidden.
    EXPECT_EQ(hidden.back() - hidden.front(), static_cast<int>(hidden.size()) - 1);
    for (int i : hidden) {
        EXPECT_FALSE(Front(i).GetComponent<MeshRenderer>()->enabled());
        EXPECT_FALSE(Front(i).GetComponent<Collider>()->enabled());
        // A hidden piece differs here from one that flew off, which has its gravity switched on.
        EXPECT_FALSE(Front(i).GetComponent<Rigidbody>()->useGravity);
    }
    const int toPeel = 10 - static_cast<int>(hidden.size());
    EXPECT_EQ(decay->decaysToPeel(), toPeel);
    EXPECT_EQ(decay->decaysPeeled(), 0);
    EXPECT_EQ(fragmentsRemoved.count, 0);
    // Hidden pieces stay where they were.
    harness.StepSeconds(0.5f);
    EXPECT_NEAR(Front(hidden.front()).transform().position().y, 0.0f, 1e-4f);

    tooth->MarkIssueAsReadyToClean(Issue::Plaque);
    // Hidden fragments leave the total before the share is taken. Three hidden leave 7, and 6.3
    // rounds up to 7; two hidden leave 8, and 7.2 rounds up to 8. The small subtraction keeps a
    // rounding error just above a whole number from asking for one fragment too many.
    const int needed = static_cast<int>(std::ceil(0.9f * toPeel - 1e-4f));
    int peeled = 0;
    for (int i = 0; i < 10 && peeled < needed - 1; ++i) {
        if (!Front(i).IsPeeledOff()) {
            Front(i).PeelOff();
            ++peeled;
        }
    }
    EXPECT_EQ(crustsRemoved.count, 0);
    for (int i = 0; i < 10; ++i) {
        if (!Front(i).IsPeeledOff()) {
            Front(i).PeelOff();
            break;
        }
    }
    EXPECT_EQ(crustsRemoved.count, 1);
    // The hidden ones never count as removed.
    EXPECT_EQ(fragmentsRemoved.count, toPeel);
}

// Four front fragments need all four off, as 0.9 of 4 is 3.6. The first one still counts after it
// was parked, although IsPeeledOff is false again, so three more finish the crust. The sweep then
// finds the parked piece attached and launches it once more: four removals and one repeat make
// five.
TEST_F(PlaqueTest, FallenFragmentIsParkedAndLaunchedAgainByTheSweep) {
    BuildCrust(4, 0);
    tooth->MarkIssueAsReadyToClean(Issue::Plaque);
    Front(0).PeelOff();
    harness.StepSeconds(3.0f);
    EXPECT_FALSE(Front(0).IsPeeledOff());
    const float parked = Front(0).transform().position().y;
    EXPECT_LT(parked, -20.0f);
    harness.StepSeconds(0.5f);
    // Half a second without any movement shows that the piece is held in place and no longer
    // falling.
    EXPECT_FLOAT_EQ(Front(0).transform().position().y, parked);
    Front(1).PeelOff();
    Front(2).PeelOff();
    Front(3).PeelOff();
    EXPECT_EQ(crustsRemoved.count, 1);
    // The parked piece flew off twice.
    EXPECT_EQ(fragmentsRemoved.count, 5);
}

// With no front fragment to peel there is no last break to finish the crust, so its turn has to do
// it. The cases reach that state in two ways, each with the turn before and after the first frame.
struct NothingLeftCase {
    const char* name;
    int front;
    int back;
    bool shatteredAway;
    bool readyInTheFirstFrame;
    int sweptOff;  // fragments still on when the crust is finished
};

class PlaqueNothingLeftTest : public PlaqueTest, public ::testing::WithParamInterface<NothingLeftCase> {};

TEST_P(PlaqueNothingLeftTest, CrustWithNoFrontFragmentLeftIsFinishedWhenItsTurnComes) {
    const NothingLeftCase& c = GetParam();
    if (c.shatteredAway) {
        config.preshateredProbabilty = 1;
        // A distance of 10 exceeds the whole crust, so all six fragments are hidden, the back ones
        // too, and nothing is left to sweep off.
        config.preshateredDistance = 10;
    }
    // The subscriptions come before BuildCrust because, in the first-frame cases, the crust is
    // finished before that call returns.
    std::vector<std::string> order;
    Subscription a = Decay::Removed.Subscribe([&] { order.push_back("crust"); });
    Subscription b = Tooth::IssueFixed.Subscribe([&](Tooth* t, Issue issue) {
        order.push_back("fixed " + std::to_string(t->toothId) + " " +
                        std::to_string(static_cast<int>(issue)));
    });
    BuildCrust(c.front, c.back, {Issue::Plaque}, c.readyInTheFirstFrame);
    ASSERT_EQ(decay->decaysToPeel(), 0);
    if (!c.readyInTheFirstFrame) {
        harness.Step(3);
        EXPECT_TRUE(order.empty());
        // No step follows, so the crust must be finished within this call.
        tooth->MarkIssueAsReadyToClean(Issue::Plaque);
    }
    EXPECT_TRUE(decay->cleaned());
    EXPECT_EQ(order, (std::vector<std::string>{"crust", "fixed 11 1"}));
    EXPECT_EQ(PeeledCount(), c.front + c.back);
    EXPECT_EQ(fragmentsRemoved.count, c.sweptOff);
    EXPECT_FALSE(tooth->CheckIfAffectedByIssue(Issue::Plaque));
    harness.StepSeconds(1.0f);
    EXPECT_EQ(order.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaqueNothingLeftTest,
    ::testing::Values(NothingLeftCase{"ShatteredAway", 4, 2, true, false, 0},
                      NothingLeftCase{"ShatteredAwayInTheFirstFrame", 4, 2, true, true, 0},
                      NothingLeftCase{"NoFrontLayer", 0, 3, false, false, 3},
                      NothingLeftCase{"NoFrontLayerInTheFirstFrame", 0, 3, false, true, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaqueTest, EveryStageStartDrawsOneMaterialForTheCrustAndTintsTheParticles) {
    Material white("white");
    white.SetColor(Color(1, 1, 1, 1));
    Material yellow("yellow");
    yellow.SetColor(Color(0.9f, 0.8f, 0.2f, 1));
    config.plaqueMaterials = {&white, &yellow};
    ParticleSystem* particles = nullptr;
    {
        ConstructionScope construction(scene);
        GameObject& effect = scene.CreateGameObject("plaqueParticles");
        particles = &effect.AddComponent<ParticleSystem>();
        effect.AddComponent<DecayParticleSystemColorController>();
    }
    BuildCrust(3, 2);
    std::vector<Material*> selected;
    Subscription s = Decay::PlaqueMaterialSelected.Subscribe([&](Material* m) { selected.push_back(m); });
    // Eight stages give both materials the chance to come up, which a single draw could not show.
    for (int stage = 0; stage < 8; ++stage) {
        StagesController::StageStarted.Raise(stage, nullptr);
        // An assertion that stops the test, because back() below must not be called on an empty
        // list.
        ASSERT_EQ(selected.size(), static_cast<size_t>(stage + 1));
        Material* material = selected.back();
        for (DecayFragment* fragment : decay->allDecayFragments)
            EXPECT_EQ(fragment->GetComponent<MeshRenderer>()->sharedMaterial(), material);
        const Color c = material->color();
        // Every chip takes its own shade between the crust's colour and nine tenths of it.
        particles->Clear();
        // The chips of the stage before were cleared, so the loop reads only those emitted under
        // the current colour.
        particles->Emit(40);
        float darkest = 1, lightest = 0;
        for (const Particle& chip : particles->particles()) {
            const Color start = chip.color;
            const float channels[][2] = {{start.r, c.r}, {start.g, c.g}, {start.b, c.b}, {start.a, c.a}};
            for (const auto& [got, full] : channels) {
                EXPECT_LE(got, full + 1e-5f);
                EXPECT_GE(got, full * 0.9f - 1e-5f);
            }
            darkest = std::min(darkest, start.a / c.a);
            lightest = std::max(lightest, start.a / c.a);
        }
        // 0.95 is the middle of the allowed range from 0.9 to 1. Chips on both sides of it prove
        // that the shades vary and are not one fixed tint.
        EXPECT_LT(darkest, 0.95f);
        EXPECT_GT(lightest, 0.95f);
    }
    // Both candidates come up.
    EXPECT_NE(std::find(selected.begin(), selected.end(), &white), selected.end());
    EXPECT_NE(std::find(selected.begin(), selected.end(), &yellow), selected.end());
}

TEST_F(PlaqueTest, NoPlaqueMaterialsIsAnErrorAndSelectsNothing) {
    BuildCrust(2, 0);
    RaiseCounter selected(Decay::PlaqueMaterialSelected);
    // Capturing starts after the crust is built, so the message must come from the stage start
    // itself.
    LogCapture capture;
    StagesController::StageStarted.Raise(0, nullptr);
    EXPECT_EQ(selected.count, 0);
    EXPECT_TRUE(capture.Contains("Decay view1: DecayConfig has no plaqueMaterials"));
}

// Both calls use the same container: the one without a config must bind nothing and leave the
// container fit for the second.
TEST(DecayInstallerTest, BindsItsConfigAndReportsAMissingOne) {
    DecayConfig config;
    DecayInstaller installer;
    Container container;
    LogCapture capture;
    installer.InstallBindings(container);
    EXPECT_FALSE(container.HasBinding<DecayConfig>());
    EXPECT_TRUE(capture.Contains("DecayInstaller: no DecayConfig set in configControl"));
    installer.configControl = &config;
    installer.InstallBindings(container);
    EXPECT_EQ(container.Resolve<DecayConfig>(), &config);
}

}  // namespace
