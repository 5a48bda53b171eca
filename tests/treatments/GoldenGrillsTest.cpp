/*
 * Checks the treatment that coats a tooth's grill plates by spraying, from the first touch of the
 * tool to the swap of the tooth's material. The shared fixture builds one grill with its plates on
 * tooth 11, and the tests then give the tooth its turn through MarkIssueAsReadyToClean. Plates are
 * sprayed either by holding the tool on them or by calling SprayIn directly, which skips the
 * physics. Static events feed the counters and the order list, so completion and tooth fix can be
 * compared as one sequence. Skins, when a test wants them, must be set up before the grill, and
 * config values are changed before it too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/SkinsConfig.h"
#include "economy/SkinsController.h"
#include "platform/log/Log.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "tools/Tool.h"
#include "treatments/TreatmentFixture.h"
#include "treatments/grills/GoldenGrills.h"
#include "treatments/grills/GoldenGrillsConfig.h"
#include "treatments/grills/GoldenGrillsFragment.h"
#include "treatments/grills/GoldenGrillsInstaller.h"
#include "treatments/grills/GoldenerToolWorkingParticleSystemController.h"

namespace {

// Serves as an index into issueObjects as well as an issue number, so each tooth's list has to
// reach at least this far.
constexpr int grillView = static_cast<int>(Issue::GoldenGrill);
// With a collider radius of 0.03, neighbouring plates keep a gap of 0.04, so a tool held on one
// plate's centre can touch it alone.
constexpr float spacing = 0.1f;

// Holds the state the tests share: one grill under test and a second tooth that has the same issue
// but no GoldenGrills component. Every count and grill completion therefore comes from tooth 11.
class GoldenGrillsTest : public TreatmentFixture {
protected:
    void SetUp() override {
        TreatmentFixture::SetUp();
        // Bound by address before anything is built, so a test can still change a field of config
        // ahead of BuildGrill and have the grill work with it.
        container.BindInstance<GoldenGrillsConfig>(&config);
        gold.SetColor(Color(1, 0.8f, 0.2f));
        enamel.SetColor(Color(0.9f, 0.9f, 0.9f));
    }

    // The shop's tooth skins, owned, with `selected` worn; without a call the game has no skins at all.
    void WearSkin(int selected) {
        // The position in this list is the skin number used everywhere else: 0 is enamel, 1
        // emerald, 2 onyx.
        skinsConfig.teethSkins = {&enamel, &emerald, &onyx};
        container.BindInstance<SkinsConfig>(&skinsConfig);
        // Written before the controller is created, so the three skin numbers are in place
        // whenever it reads them.
        Prefs::SetString("UnlockedTeeth", "0;1;2");
        {
            ConstructionScope construction(scene);
            skins = &scene.CreateGameObject("skins").AddComponent<SkinsController>();
        }
        harness.Step();
        skins->OnSkinSelectionRequested(SkinType::Tooth, selected);
    }

    // A grill of `count` plates in a row along x on tooth 11, which carries `issues`; tooth 12 has a grill
    // of its own. `inactive` plates start with their collider off. With `readyInTheFirstFrame` the grill's
    // turn comes before its first frame, as for the first cleaning stage of a set.
    void BuildGrill(int count, const std::vector<Issue>& issues = {Issue::GoldenGrill},
                    bool readyInTheFirstFrame = false, int inactive = 0) {
        {
            // The scope stays open until the last plate is in grillFragments, because the grill
            // component is added before its list is filled. It closes before the issues are given
            // and the first frame runs.
            ConstructionScope construction(scene);
            tooth = &MakeTooth(11);
            other = &MakeTooth(12);
            for (Tooth* t : {tooth, other}) {
                t->issueObjects[0]->AddComponent<MeshRenderer>().SetSharedMaterial(&enamel);
                // Fills the list up to the grill's own index. The last index is 4, so this adds
                // entries 3 and 4, and each lands at its index only if MakeTooth has left exactly
                // three.
                for (int k = 3; k <= grillView; ++k)
                    t->issueObjects.push_back(
                        &scene.CreateGameObject("view" + std::to_string(k), &t->transform()));
            }
            GameObject& view = *tooth->issueObjects[grillView];
            grills = &view.AddComponent<GoldenGrills>();
            for (int i = 0; i < count; ++i) {
                GameObject& plate = scene.CreateGameObject("plate" + std::to_string(i), &view.transform());
                plate.layer = LayerMask::NameToLayer("Fragment");
                plate.transform().SetLocalPosition(Place(i));
                auto& collider = plate.AddComponent<SphereCollider>();
                collider.SetRadius(0.03f);
                // The plates switched off are the first ones: with inactive = 2, plates 0 and 1
                // are off and spraying has to start at plate 2.
                if (i < inactive) collider.SetEnabled(false);
                plate.AddComponent<MeshRenderer>().SetSharedMaterial(&gold);
                grills->grillFragments.push_back(&plate.AddComponent<GoldenGrillsFragment>());
            }
        }
        GiveIssues(*tooth, issues);
        GiveIssues(*other, {Issue::GoldenGrill});
        // Shown also where the grill is not the tooth's first issue, so that the grill is awake.
        tooth->issueObjects[grillView]->SetActive(true);
        // Sent before the step below, so the grill has to cope with its turn coming ahead of its
        // first frame.
        if (readyInTheFirstFrame) tooth->MarkIssueAsReadyToClean(Issue::GoldenGrill);
        harness.Step();
    }

    // Used both as a plate's local position and, through the tooth's transform, as the point to
    // hold the tool at. The two agree because the grill's view is not moved within its tooth.
    static Vector3 Place(int i) { return {spacing * static_cast<float>(i), 0, 0}; }
    GoldenGrillsFragment& Plate(int i) const { return *grills->grillFragments[static_cast<size_t>(i)]; }
    MeshRenderer& Shown(int i) const { return *Plate(i).GetComponent<MeshRenderer>(); }
    // Entry 0 is the view that blinks during the treatment and receives the skin at its end.
    MeshRenderer& Healthy() const { return *tooth->issueObjects[0]->GetComponent<MeshRenderer>(); }

    int PaintedCount() const {
        return static_cast<int>(std::count_if(grills->grillFragments.begin(), grills->grillFragments.end(),
                                              [](GoldenGrillsFragment* f) { return f->IsPainted(); }));
    }

    // The coating's end as its listeners see it: "grill" for the completion, "fixed <tooth> <issue>".
    std::vector<std::string> order;
    // Both subscriptions write to order, which is declared ahead of them so that it is constructed
    // first and destroyed last.
    Subscription completions = GoldenGrills::Removed.Subscribe([this] { order.push_back("grill"); });
    // The tooth number is part of the text, so a fix reported for tooth 12 would break the
    // comparisons too.
    Subscription fixes = Tooth::IssueFixed.Subscribe([this](Tooth* t, Issue issue) {
        order.push_back("fixed " + std::to_string(t->toothId) + " " +
                        std::to_string(static_cast<int>(issue)));
    });

    GoldenGrillsConfig config;
    SkinsConfig skinsConfig;
    Material gold{"gold"};
    Material enamel{"enamel"};
    Material emerald{"emerald"};
    Material onyx{"onyx"};
    SkinsController* skins = nullptr;
    Tooth* tooth = nullptr;
    Tooth* other = nullptr;
    GoldenGrills* grills = nullptr;
    RaiseCounter sprayed{GoldenGrillsFragment::Removed};
    RaiseCounter progressed{GoldenGrills::ProgressChanged};
};

TEST_F(GoldenGrillsTest, OneTouchOfTheSprayBringsAPlateOnceAndItSettlesInItsPlace) {
    BuildGrill(5);
    tooth->MarkIssueAsReadyToClean(Issue::GoldenGrill);
    // Getting its turn does not show a plate; only the spray does.
    EXPECT_FALSE(Shown(0).enabled());
    // Two frames hold at least one physics step.
    HoldToolAt(tooth->transform().TransformPoint(Place(0)), GameHarness::frameTime * 2);
    EXPECT_TRUE(Plate(0).IsPainted());
    EXPECT_TRUE(Shown(0).enabled());
    EXPECT_EQ(sprayed.count, 1);
    EXPECT_EQ(grills->decaysPeeled(), 1);
    EXPECT_EQ(progressed.count, 1);
    // Held on it for long, the plate is not sprayed again.
    HoldToolAt(tooth->transform().TransformPoint(Place(0)), 1.0f);
    LiftTool();
    EXPECT_EQ(sprayed.count, 1);
    EXPECT_EQ(grills->decaysPeeled(), 1);
    harness.StepSeconds(2.0f);
    // Two seconds are ample for the flight to end, so position, scale and rotation are compared
    // with the resting pose within small tolerances.
    EXPECT_NEAR((Plate(0).transform().localPosition() - Place(0)).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR((Plate(0).transform().localScale() - Vector3::one).magnitude(), 0.0f, 1e-3f);
    EXPECT_LT(Quaternion::Angle(Plate(0).transform().localRotation(), Quaternion::identity), 0.5f);
    // Plate 1, only 0.1 away, has not been caught by the long hold.
    EXPECT_EQ(PaintedCount(), 1);
}

TEST_F(GoldenGrillsTest, ASprayedPlateStartsBehindItsPlaceUnseenlySmallAndGrowsIn) {
    config.flyInDistance = 0.4f;
    BuildGrill(5);
    tooth->MarkIssueAsReadyToClean(Issue::GoldenGrill);
    Plate(2).SprayIn();
    const Transform& t = Plate(2).transform();
    // Checked before any frame runs, so SprayIn itself must set the starting pose. Plate 2 rests
    // at (0.2, 0, 0) and starts 0.4 from there along Vector3::back.
    EXPECT_NEAR((t.localPosition() - (Place(2) + Vector3::back * 0.4f)).magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(t.localScale().magnitude(), 0.0f, 1e-6f);
    harness.Step();
    // One frame must move the plate, but by less than half of the 0.4, and its scale likewise
    // stays under a half. A plate that jumped into place would fail here.
    const float firstStep = (t.localPosition() - Place(2)).magnitude();
    EXPECT_LT(firstStep, 0.4f);
    EXPECT_GT(firstStep, 0.2f);
    EXPECT_GT(t.localScale().x, 0.0f);
    EXPECT_LT(t.localScale().x, 0.5f);
}

// A situation in which the grill must not start. The flag picks the tooth that gets the ready
// message, and Issue::None on the grill's own tooth means that no message is sent.
struct NoStartCase {
    const char* name;
    bool otherTooth;
    Issue issue;
    std::vector<Issue> issues;  // of the grill's tooth
};

// Takes its parameter through WithParamInterface because the fixture already derives from the test
// base class, which TestWithParam would bring in a second time.
class GoldenGrillsNoStartTest : public GoldenGrillsTest, public ::testing::WithParamInterface<NoStartCase> {};

TEST_P(GoldenGrillsNoStartTest, PlatesStayHiddenWithoutTheirOwnReadyToClean) {
    const NoStartCase& c = GetParam();
    BuildGrill(3, c.issues);
    if (c.otherTooth) other->MarkIssueAsReadyToClean(c.issue);
    if (!c.otherTooth && c.issue != Issue::None) tooth->MarkIssueAsReadyToClean(c.issue);
    // The tool rests a whole second on plate 0, so the plate stays hidden for want of a turn and
    // not for want of a touch.
    HoldToolAt(tooth->transform().TransformPoint(Place(0)), 1.0f);
    EXPECT_FALSE(grills->canBeCleaned());
    EXPECT_FALSE(Plate(0).IsPainted());
    EXPECT_FALSE(Shown(0).enabled());
    EXPECT_EQ(sprayed.count, 0);
    EXPECT_TRUE(order.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoldenGrillsNoStartTest,
    ::testing::Values(NoStartCase{"BeforeAnyStage", false, Issue::None, {Issue::GoldenGrill}},
                      NoStartCase{"OtherTooth", true, Issue::GoldenGrill, {Issue::GoldenGrill}},
                      NoStartCase{"OtherIssue", false, Issue::Plaque, {Issue::Plaque, Issue::GoldenGrill}},
                      NoStartCase{"ToothWithoutGrill", false, Issue::GoldenGrill, {Issue::Plaque}}),
    [](const auto& info) { return std::string(info.param.name); });

// The finishing plate is the smallest count whose share reaches the required one. For 20 plates at
// 0.9 that is 18, since 17 of 20 is only 0.85.
struct ThresholdCase {
    int plates;
    float required;
    int finishingPlate;  // one-based
};

class GoldenGrillsThresholdTest : public GoldenGrillsTest,
                                  public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(GoldenGrillsThresholdTest, TheRequiredShareBringsTheRestOnAndFixesTheToothOnce) {
    const ThresholdCase& c = GetParam();
    config.requiredProcentagePainted = c.required;
    // Plaque is added so that the test can show that only the grill's issue is fixed and the other
    // one remains.
    BuildGrill(c.plates, {Issue::GoldenGrill, Issue::Plaque});
    tooth->MarkIssueAsReadyToClean(Issue::GoldenGrill);
    for (int i = 0; i < c.finishingPlate - 1; ++i) Plate(i).SprayIn();
    EXPECT_EQ(progressed.count, c.finishingPlate - 1);
    EXPECT_EQ(PaintedCount(), c.finishingPlate - 1);
    EXPECT_TRUE(order.empty());
    // No frame runs between this call and the checks, so the completion, the tooth's fix and the
    // sweep over the remaining plates all happen inside this one SprayIn.
    Plate(c.finishingPlate - 1).SprayIn();
    EXPECT_TRUE(grills->cleaned());
    EXPECT_EQ(order, (std::vector<std::string>{"grill", "fixed 11 4"}));
    // The rest come on in the sweep, each once, and without a progress of their own.
    EXPECT_EQ(PaintedCount(), c.plates);
    EXPECT_EQ(sprayed.count, c.plates);
    // The finishing plate raises no progress either. With 10 plates at 0.9 there are 8 progress
    // events, but 10 sprayed ones.
    EXPECT_EQ(progressed.count, c.finishingPlate - 1);
    EXPECT_TRUE(tooth->CheckIfAffectedByIssue(Issue::Plaque));
    // Nothing is left to coat or to count.
    for (GoldenGrillsFragment* plate : grills->grillFragments) plate->SprayIn();
    HoldToolAt(tooth->transform().TransformPoint(Place(0)), 0.5f);
    EXPECT_EQ(sprayed.count, c.plates);
    EXPECT_EQ(order.size(), 2u);
}

// Covers a share met exactly (9 of 10, 2 of 4), one that needs every plate, and a single plate,
// where 0 of 1 is too little and the first spray finishes.
INSTANTIATE_TEST_SUITE_P(Shares, GoldenGrillsThresholdTest,
                         ::testing::Values(ThresholdCase{10, 0.9f, 9}, ThresholdCase{20, 0.9f, 18},
                                           ThresholdCase{4, 0.5f, 2}, ThresholdCase{3, 1.0f, 3},
                                           ThresholdCase{1, 0.9f, 1}));

TEST_F(GoldenGrillsTest, PlatesOffBeforeTheSetUpAreNotCountedAmongThoseToCoat) {
    BuildGrill(10, {Issue::GoldenGrill}, false, 2);
    EXPECT_EQ(grills->decaysToPeel(), 8);
    tooth->MarkIssueAsReadyToClean(Issue::GoldenGrill);
    // 7 of 8 is below nine tenths, 8 of 8 is not.
    for (int i = 2; i < 9; ++i) Plate(i).SprayIn();
    EXPECT_TRUE(order.empty());
    Plate(9).SprayIn();
    EXPECT_EQ(order, (std::vector<std::string>{"grill", "fixed 11 4"}));
}

TEST_F(GoldenGrillsTest, TheToothBlinksWhileItsTurnLastsAndWearsTheSkinHalfASecondAfterTheCoating) {
    // Comes before BuildGrill because the tooth later wears the skin that was selected when its
    // grill was set up.
    WearSkin(1);
    BuildGrill(4);
    // Waiting for its turn: the tooth is plain white.
    harness.StepSeconds(0.3f);
    EXPECT_EQ(Healthy().material()->color(), config.blinkWhiteColor);
    tooth->MarkIssueAsReadyToClean(Issue::GoldenGrill);
    std::vector<float> blues;
    for (int frame = 0; frame < 60; ++frame) {
        harness.Step();
        const Color c = Healthy().material()->color();
        // Between white and blue.
        EXPECT_NEAR(c.r, c.g, 1e-5f);
        EXPECT_NEAR(c.b, 1.0f, 1e-5f);
        // Red equals green and blue stays at 1, so 1 - r measures how blue the tooth is: 0 for
        // white, 0.6 for (0.4, 0.4, 1).
        blues.push_back(1 - c.r);
    }
    EXPECT_GT(*std::max_element(blues.begin(), blues.end()) - *std::min_element(blues.begin(), blues.end()),
              0.5f);
    for (int i = 0; i < 4; ++i) Plate(i).SprayIn();
    ASSERT_TRUE(grills->cleaned());
    // The blink goes on and the plates show until the swap, however far they have flown.
    harness.StepSeconds(0.45f);
    EXPECT_FALSE(grills->replaced());
    EXPECT_NE(Healthy().sharedMaterial(), &emerald);
    EXPECT_TRUE(Shown(3).enabled());
    harness.StepSeconds(0.1f);
    EXPECT_TRUE(grills->replaced());
    EXPECT_EQ(Healthy().sharedMaterial(), &emerald);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Shown(i).enabled()) << "plate " << i;
    // And the blink no longer touches it.
    harness.StepSeconds(0.5f);
    EXPECT_EQ(Healthy().sharedMaterial(), &emerald);
}

TEST_F(GoldenGrillsTest, PlatesTakeTheSkinOfTheirSprayAndTheToothTheSkinOfItsSetUp) {
    WearSkin(1);
    BuildGrill(5);
    tooth->MarkIssueAsReadyToClean(Issue::GoldenGrill);
    Plate(0).SprayIn();
    // The selection changes between two sprays with no frame in between, so each plate must take
    // the skin that is worn at the moment of its own SprayIn.
    skins->OnSkinSelectionRequested(SkinType::Tooth, 2);
    Plate(1).SprayIn();
    EXPECT_EQ(Shown(0).sharedMaterial(), &emerald);
    EXPECT_EQ(Shown(1).sharedMaterial(), &onyx);
    // All five are needed at a nine-tenths share, as 4 of 5 is only 0.8.
    for (int i = 2; i < 5; ++i) Plate(i).SprayIn();
    harness.StepSeconds(0.6f);
    ASSERT_TRUE(grills->replaced());
    // Onyx is worn by now, yet the tooth gets emerald, the skin from before the grill was built.
    EXPECT_EQ(Healthy().sharedMaterial(), &emerald);
}

// A grill with a total of zero, either without plates or with all of them off. No spray can ever
// finish it, so its turn alone has to.
struct NothingLeftCase {
    const char* name;
    int plates;
    int inactive;
    bool readyInTheFirstFrame;
};

class GoldenGrillsNothingLeftTest : public GoldenGrillsTest,
                                    public ::testing::WithParamInterface<NothingLeftCase> {};

TEST_P(GoldenGrillsNothingLeftTest, AGrillWithNothingToCoatIsDoneWhenItsTurnComes) {
    const NothingLeftCase& c = GetParam();
    BuildGrill(c.plates, {Issue::GoldenGrill}, c.readyInTheFirstFrame, c.inactive);
    ASSERT_EQ(grills->decaysToPeel(), 0);
    if (!c.readyInTheFirstFrame) {
        // Having nothing to coat must not complete the grill early; it waits for its turn, which
        // then finishes it within the call.
        harness.Step(3);
        EXPECT_TRUE(order.empty());
        tooth->MarkIssueAsReadyToClean(Issue::GoldenGrill);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"grill", "fixed 11 4"}));
    EXPECT_EQ(sprayed.count, 0);
    harness.StepSeconds(1.0f);
    // A further second brings no second completion, while the swap of the tooth's view still
    // follows, even with no skins bound.
    EXPECT_EQ(order.size(), 2u);
    EXPECT_TRUE(grills->replaced());
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenGrillsNothingLeftTest,
                         ::testing::Values(NothingLeftCase{"NoPlates", 0, 0, false},
                                           NothingLeftCase{"NoPlatesInTheFirstFrame", 0, 0, true},
                                           NothingLeftCase{"EveryPlateOff", 3, 3, false},
                                           NothingLeftCase{"EveryPlateOffInTheFirstFrame", 3, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoldenGrillsTest, TheSprayFlowsWhileTheToolWorksInTheColoursOfTheSelectedToothSkin) {
    // The two lists run in parallel by skin number: the start list gives the lower colour of the
    // gradient and the end list the upper one.
    skinsConfig.teethSprayParticleColorStart = {Color::white, Color(1, 0.9f, 0.5f), Color(0.2f, 0.9f, 0.5f)};
    skinsConfig.teethSprayParticleColorEnd = {Color::gray, Color(0.9f, 0.6f, 0.1f), Color(0.05f, 0.6f, 0.3f)};
    container.BindInstance<SkinsConfig>(&skinsConfig);
    ParticleSystem* spray = nullptr;
    ParticleSystem* mist = nullptr;
    {
        ConstructionScope construction(scene);
        GameObject& nozzle = scene.CreateGameObject("spray");
        spray = &nozzle.AddComponent<ParticleSystem>();
        // Both systems are kept from playing by themselves, so emission seen later can only come
        // from the tool's working event.
        spray->main.playOnAwake = false;
        // A child of the nozzle without a controller of its own, which shows that the colours
        // reach the particle systems below the controller's object.
        mist = &scene.CreateGameObject("mist", &nozzle.transform()).AddComponent<ParticleSystem>();
        mist->main.playOnAwake = false;
        nozzle.AddComponent<GoldenerToolWorkingParticleSystemController>();
    }
    harness.Step();
    // Raised directly on the static event; this test creates no SkinsController.
    SkinsController::SkinSelected.Raise(SkinType::Tooth, 2);
    for (ParticleSystem* particles : {spray, mist}) {
        EXPECT_EQ(particles->main.startColor.mode, MinMaxGradient::Mode::TwoColors);
        EXPECT_EQ(particles->main.startColor.colorMin, skinsConfig.teethSprayParticleColorStart[2]);
        EXPECT_EQ(particles->main.startColor.colorMax, skinsConfig.teethSprayParticleColorEnd[2]);
    }
    // A gem or a chair is not what the spray coats with.
    SkinsController::SkinSelected.Raise(SkinType::Gem, 1);
    SkinsController::SkinSelected.Raise(SkinType::Chair, 0);
    EXPECT_EQ(spray->main.startColor.colorMin, skinsConfig.teethSprayParticleColorStart[2]);
    Tool::Working.Raise(true);
    EXPECT_TRUE(spray->isEmitting());
    Tool::Working.Raise(false);
    EXPECT_FALSE(spray->isEmitting());
}

TEST(GoldenGrillsInstallerTest, BindsItsConfigAndReportsAMissingOne) {
    GoldenGrillsConfig config;
    GoldenGrillsInstaller installer;
    Container container;
    // Has to exist before the first install so that it catches the message logged there.
    LogCapture capture;
    installer.InstallBindings(container);
    EXPECT_FALSE(container.HasBinding<GoldenGrillsConfig>());
    EXPECT_TRUE(capture.Contains("GoldenGrillsInstaller: no GoldenGrillsConfig set in config"));
    // The same installer and container are used again: the failed first call left no binding
    // behind, and the second binds this very object, not a copy.
    installer.config = &config;
    installer.InstallBindings(container);
    EXPECT_EQ(container.Resolve<GoldenGrillsConfig>(), &config);
    EXPECT_EQ(installer.treatedIssue(), Issue::GoldenGrill);
}

}  // namespace
