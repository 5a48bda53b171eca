/*
 * Takes a cavity through its two phases and checks what is reported on the way. Holding the tool
 * on the hole raises cleanAmount to 1, which makes up the first half of the progress; after that
 * each filling spot adds an equal share of the second half, and the last one removes the hole and
 * fixes the tooth's caries. The fixture's counters listen to static events, so tests clear
 * `progress` or compare counts between phases. The hole has to be built before its tooth is marked
 * ready, and contact without that marking does nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "treatments/TreatmentFixture.h"
#include "treatments/caries/Hole.h"
#include "treatments/caries/HoleConfig.h"
#include "treatments/caries/HoleFill.h"
#include "treatments/caries/HoleInstaller.h"

namespace {

const Color brokenColor{0.3f, 0.2f, 0.1f, 1};
const Color cleanedColor{0.9f, 0.9f, 0.8f, 1};

class CariesTest : public TreatmentFixture {
protected:
    void SetUp() override {
        TreatmentFixture::SetUp();
        config.insideBrokenColor = brokenColor;
        config.insideCleanedColor = cleanedColor;
        container.BindInstance<HoleConfig>(&config);
    }

    // A cavity across x from -0.3 to 0.3 with `spots` filling spots along it, in the caries view of a tooth
    // that carries `issues`; the broken model's second material is the cavity's inside.
    void BuildHole(int spots, const std::vector<Issue>& issues = {Issue::Caries}) {
        {
            ConstructionScope construction(scene);
            tooth = &MakeTooth(11);
            other = &MakeTooth(12);
            GameObject& view = *tooth->issueObjects[static_cast<int>(Issue::Caries)];
            GameObject& model = scene.CreateGameObject("broken", &view.transform());
            broken = &model.AddComponent<MeshRenderer>();
            // The second slot is the one that Hole recolours and CavityColor reads. The shared
            // `cavity` has to keep its default colour, so the recolouring must go to the
            // renderer's own copy.
            broken->SetSharedMaterials({&enamel, &cavity});
            GameObject& holeObject = scene.CreateGameObject("hole", &view.transform());
            holeObject.layer = LayerMask::NameToLayer("Spot");
            auto& box = holeObject.AddComponent<BoxCollider>();
            box.SetSize({0.6f, 0.1f, 0.1f});
            box.SetIsTrigger(true);
            for (int i = 0; i < spots; ++i) {
                GameObject& spot =
                    scene.CreateGameObject("spot" + std::to_string(i), &holeObject.transform());
                spot.layer = LayerMask::NameToLayer("Spot");
                spot.transform().SetPosition(SpotPosition(i));
                spot.AddComponent<SphereCollider>().SetRadius(0.04f);
                HoleFill& fill = spot.AddComponent<HoleFill>();
                // The blob is a child of its own, so growing it from zero leaves the size of the
                // spot's collider alone.
                fill.fillTransform = &scene.CreateGameObject("blob", &spot.transform()).transform();
            }
            hole = &holeObject.AddComponent<Hole>();
            hole->brokenToothRenderer = broken;
        }
        GiveIssues(*tooth, issues);
        // The second tooth has caries too, so marking it ready is a genuine start signal that this
        // hole has to ignore.
        GiveIssues(*other, {Issue::Caries});
        // A tooth without caries keeps its caries view hidden; show it so the hole is awake and listening.
        tooth->issueObjects[static_cast<int>(Issue::Caries)]->SetActive(true);
        harness.Step();
    }

    // Inside the cavity and clear of every spot.
    static constexpr Vector3 cavityOnly{-0.1f, 0, 0};
    // Gives -0.2, 0 and 0.2 for the first three; a fourth at 0.4 would lie outside the cavity,
    // which ends at 0.3. With a radius of 0.04 the nearest spots leave 0.06 free on both sides of
    // cavityOnly at -0.1.
    static Vector3 SpotPosition(int i) { return {-0.2f + 0.2f * i, 0, 0}; }
    // Pairs with SpotPosition(i), so holeFills() has to list the spots in the order they were
    // created.
    HoleFill& Spot(int i) const { return *hole->holeFills()[i]; }
    Color CavityColor() const { return broken->materials()[1]->color(); }

    HoleConfig config;
    Material enamel{"enamel"};
    Material cavity{"cavity"};
    Tooth* tooth = nullptr;
    Tooth* other = nullptr;
    Hole* hole = nullptr;
    MeshRenderer* broken = nullptr;
    // Declared ahead of the subscription whose handler writes into it, so it is built first and
    // destroyed after it.
    std::vector<float> progress;
    Subscription progressSubscription =
        Hole::ProgressChanged.Subscribe([this](float p) { progress.push_back(p); });
    RaiseCounter fillingUp{Hole::FillingUp};
    RaiseCounter holesRemoved{Hole::Removed};
    RaiseCounter issuesFixed{Tooth::IssueFixed};
};

void ExpectColorNear(const Color& got, const Color& want) {
    EXPECT_NEAR(got.r, want.r, 1e-4f);
    EXPECT_NEAR(got.g, want.g, 1e-4f);
    EXPECT_NEAR(got.b, want.b, 1e-4f);
    EXPECT_NEAR(got.a, want.a, 1e-4f);
}

TEST_F(CariesTest, CleaningThenFillingEverySpotFixesTheCariesAndShowsTheHealthyTooth) {
    BuildHole(3, {Issue::Caries, Issue::Plaque});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Spot(i).fillTransform->localScale(), Vector3::zero);
    ExpectColorNear(CavityColor(), brokenColor);
    EXPECT_EQ(cavity.color(), Color{});
    tooth->MarkIssueAsReadyToClean(Issue::Caries);

    // Cleaning: the first second goes halfway, the colour follows.
    HoldToolAt(SpotPosition(0), 1.0f);
    EXPECT_NEAR(hole->cleanAmount(), 0.5f, 0.03f);
    ExpectColorNear(CavityColor(), Color::Lerp(brokenColor, cleanedColor, hole->cleanAmount()));
    // Cleaning makes up half of the progress: a cavity that is half clean reports 0.25.
    EXPECT_NEAR(progress.back(), hole->cleanAmount() * 0.5f, 1e-5f);
    // Touching a spot before the cavity is clean does nothing.
    EXPECT_FALSE(Spot(0).readyToFill());
    EXPECT_FLOAT_EQ(Spot(0).currentFillAmount(), 0.0f);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);

    // With the first second this makes 2.1 s at half the cavity per second, just over what is
    // needed. The tool is clear of the spots here, so their filling still starts from zero.
    HoldToolAt(cavityOnly, 1.1f);
    EXPECT_TRUE(hole->isCleaned());
    ExpectColorNear(CavityColor(), cleanedColor);
    EXPECT_FLOAT_EQ(progress.back(), 0.5f);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Spot(i).readyToFill());

    // Filling: one step of progress per spot; the cavity still hums under the tool.
    progress.clear();
    const int humsBefore = fillingUp.count;
    // 1.7 s is just short of what counts as filled, and the 0.2 s after it crosses that point.
    // Progress then steps to 0.5 + 0.5 / 3 = 2/3, before the blob has reached full size.
    HoldToolAt(SpotPosition(0), 1.7f);
    EXPECT_TRUE(progress.empty());
    EXPECT_GT(fillingUp.count, humsBefore + 60);
    HoldToolAt(SpotPosition(0), 0.2f);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_FLOAT_EQ(progress[0], 2.0f / 3.0f);
    // The blob keeps growing to full size.
    HoldToolAt(SpotPosition(0), 0.3f);
    EXPECT_NEAR(Spot(0).fillTransform->localScale().x, Spot(0).currentFillAmount() * 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(Spot(0).currentFillAmount(), 1.0f);
    EXPECT_EQ(progress.size(), 1u);

    HoldToolAt(SpotPosition(1), 1.9f);
    // At 1.75 s the last spot is still short, so the hole must stay; the extra 0.15 s below
    // completes it.
    HoldToolAt(SpotPosition(2), 1.75f);
    EXPECT_FALSE(hole->removed());
    EXPECT_EQ(holesRemoved.count, 0);
    HoldToolAt(SpotPosition(2), 0.15f);
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_FLOAT_EQ(progress[1], 5.0f / 6.0f);
    EXPECT_FLOAT_EQ(progress[2], 1.0f);
    EXPECT_TRUE(hole->removed());
    EXPECT_EQ(holesRemoved.count, 1);
    EXPECT_EQ(issuesFixed.count, 1);
    EXPECT_FALSE(tooth->CheckIfAffectedByIssue(Issue::Caries));

    // The healthy view replaces the broken model; the spots are gone.
    EXPECT_TRUE(tooth->issueObjects[0]->activeSelf());
    EXPECT_FALSE(broken->gameObject().activeSelf());
    EXPECT_FALSE(hole->GetComponent<Collider>()->enabled());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Spot(i).fillTransform->localScale(), Vector3::zero);
        EXPECT_FALSE(Spot(i).readyToFill());
        EXPECT_FALSE(Spot(i).GetComponent<Collider>()->enabled());
    }
    // Nothing hums or counts any more.
    const int humsAtEnd = fillingUp.count;
    HoldToolAt(SpotPosition(1), 1.0f);
    EXPECT_EQ(fillingUp.count, humsAtEnd);
    EXPECT_EQ(progress.size(), 3u);
    EXPECT_EQ(holesRemoved.count, 1);
    EXPECT_EQ(issuesFixed.count, 1);
}

TEST_F(CariesTest, OneSpotGoesFromHalfToFullAtOnce) {
    BuildHole(1);
    tooth->MarkIssueAsReadyToClean(Issue::Caries);
    // The spot lies inside the cavity, so holding the tool there cleans the hole as well. Clearing
    // the list afterwards leaves just the filling step, 0.5 + 0.5 / 1 = 1.
    HoldToolAt(SpotPosition(0), 2.1f);
    progress.clear();
    HoldToolAt(SpotPosition(0), 1.9f);
    EXPECT_EQ(progress, (std::vector<float>{1.0f}));
    EXPECT_EQ(holesRemoved.count, 1);
    // The only issue gone, the tooth is fixed.
    EXPECT_TRUE(tooth->isFixed());
}

// One row per reason for a hole to stay untouched. `otherTooth` chooses which tooth is marked
// ready for `issue`; Issue::None on the hole's own tooth means that nothing is marked. `name`
// becomes part of the test name, so it must be unique and free of spaces.
struct NoStartCase {
    const char* name;
    bool otherTooth;
    Issue issue;
    std::vector<Issue> issues;  // of the hole's tooth
};

class CariesNoStartTest : public CariesTest, public ::testing::WithParamInterface<NoStartCase> {};

TEST_P(CariesNoStartTest, ContactDoesNothingWithoutItsOwnReadyToClean) {
    const NoStartCase& c = GetParam();
    BuildHole(2, c.issues);
    if (c.otherTooth) other->MarkIssueAsReadyToClean(c.issue);
    if (!c.otherTooth && c.issue != Issue::None) tooth->MarkIssueAsReadyToClean(c.issue);
    // Cleaning takes about two seconds, so three would finish the cavity if it had started.
    HoldToolAt(SpotPosition(0), 3.0f);
    EXPECT_FALSE(hole->canBeCleaned());
    EXPECT_FLOAT_EQ(hole->cleanAmount(), 0.0f);
    EXPECT_EQ(fillingUp.count, 0);
    EXPECT_TRUE(progress.empty());
    ExpectColorNear(CavityColor(), brokenColor);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CariesNoStartTest,
    ::testing::Values(NoStartCase{"BeforeAnyStage", false, Issue::None, {Issue::Caries}},
                      NoStartCase{"OtherTooth", true, Issue::Caries, {Issue::Caries}},
                      NoStartCase{"OtherIssue", false, Issue::Plaque, {Issue::Plaque, Issue::Caries}},
                      NoStartCase{"ToothWithoutCaries", false, Issue::Caries, {Issue::Plaque}}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing to fill and nothing to wait for: the stage must not be held by it.
TEST_F(CariesTest, HoleWithoutSpotsIsAnErrorAndCountsAsFixedWhenItsTurnComes) {
    // In place before BuildHole, as the error is logged while that runs.
    LogCapture capture;
    BuildHole(0, {Issue::Caries, Issue::Plaque});
    EXPECT_TRUE(capture.Contains("Hole hole: no HoleFill under the hole"));
    other->MarkIssueAsReadyToClean(Issue::Caries);
    HoldToolAt(cavityOnly, 0.5f);
    EXPECT_EQ(holesRemoved.count, 0);
    EXPECT_EQ(issuesFixed.count, 0);

    std::vector<std::string> order;
    Subscription a = Hole::Removed.Subscribe([&] { order.push_back("hole"); });
    Subscription b = Tooth::IssueFixed.Subscribe([&](Tooth* t, Issue issue) {
        order.push_back("fixed " + std::to_string(t->toothId) + " " +
                        std::to_string(static_cast<int>(issue)));
    });
    // No frame is stepped between this call and the checks, so the removal has to happen inside
    // the call: first Hole::Removed, then the tooth's report with id 11 and 2, the numeric value
    // of Issue::Caries.
    tooth->MarkIssueAsReadyToClean(Issue::Caries);
    EXPECT_EQ(order, (std::vector<std::string>{"hole", "fixed 11 2"}));
    EXPECT_TRUE(hole->removed());
    EXPECT_EQ(progress, std::vector<float>{1.0f});
    EXPECT_FALSE(hole->GetComponent<Collider>()->enabled());
    EXPECT_FALSE(broken->gameObject().activeSelf());
    EXPECT_TRUE(tooth->issueObjects[0]->activeSelf());
    EXPECT_FALSE(tooth->CheckIfAffectedByIssue(Issue::Caries));
    EXPECT_TRUE(tooth->CheckIfAffectedByIssue(Issue::Plaque));
    // Done for good: the tool on the cavity changes nothing more.
    HoldToolAt(cavityOnly, 1.0f);
    EXPECT_EQ(holesRemoved.count, 1);
    EXPECT_EQ(fillingUp.count, 0);
    EXPECT_EQ(progress.size(), 1u);
}

TEST(HoleInstallerTest, BindsItsConfigAndReportsAMissingOne) {
    HoleConfig config;
    HoleInstaller installer;
    Container container;
    LogCapture capture;
    // Without a config the installer logs an error and leaves the container unbound, so the second
    // call can still bind in the same container; Resolve then gives back the very object that was
    // set.
    installer.InstallBindings(container);
    EXPECT_FALSE(container.HasBinding<HoleConfig>());
    EXPECT_TRUE(capture.Contains("HoleInstaller: no HoleConfig set in configControl"));
    installer.configControl = &config;
    installer.InstallBindings(container);
    EXPECT_EQ(container.Resolve<HoleConfig>(), &config);
}

}  // namespace
