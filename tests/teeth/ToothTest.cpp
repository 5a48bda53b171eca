/*
 * Tests a single Tooth without a teeth controller: which views it shows, how its issue list
 * shrinks as fixes arrive, and how its pose is distorted and repaired. Each test makes a tooth
 * through NewTooth and calls its methods directly, then checks the tooth's state, the indices from
 * Shown or the events in the recorder's journal. Taking the journal empties it, so tests drop the
 * events of their preparation before the step they check.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/events/TraceValue.h"
#include "teeth/TeethFixture.h"

namespace {

using Strings = std::vector<std::string>;

class ToothTest : public ::testing::Test {
protected:
    // The scope covers MakeTooth, so toothId and the view list are filled in before construction
    // ends.
    Tooth& NewTooth(int id = 11, const std::set<int>& emptyEntries = {}) {
        ConstructionScope construction(scene);
        GameObject& group = scene.CreateGameObject("group");
        return MakeTooth(group, id, emptyEntries);
    }

    // Indices of the views that are shown.
    static std::vector<int> Shown(const Tooth& tooth) {
        std::vector<int> shown;
        for (int k = 0; k < static_cast<int>(tooth.issueObjects.size()); ++k) {
            if (tooth.issueObjects[k] != nullptr && tooth.issueObjects[k]->activeSelf()) shown.push_back(k);
        }
        return shown;
    }

    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    TeethRecorder recorder;
};

TEST_F(ToothTest, CreationShowsOnlyTheHealthyView) {
    // The empty entry 4 also checks that hiding the other views on creation copes with a null in
    // the list.
    Tooth& tooth = NewTooth(11, {4});
    EXPECT_EQ(Shown(tooth), (std::vector<int>{0}));
}

// One row of the view table: the issues to add, the entries left empty and the view indices
// expected after WarmUp.
struct WarmUpCase {
    const char* name;
    std::vector<Issue> issues;  // added in this order
    std::set<int> emptyEntries;
    // Must be listed in ascending order, as Shown returns it.
    std::vector<int> shown;
};

class ToothWarmUpTest : public ToothTest, public ::testing::WithParamInterface<WarmUpCase> {};

TEST_P(ToothWarmUpTest, ViewsAfterAddingIssuesAndWarmingUp) {
    const WarmUpCase& c = GetParam();
    Tooth& tooth = NewTooth(11, c.emptyEntries);
    // The order of adding matters, because the first issue decides which view appears.
    for (Issue issue : c.issues) tooth.AddIssue(issue, "");
    tooth.WarmUp();
    EXPECT_EQ(Shown(tooth), c.shown);
}

// The rows fall into two groups. Plaque, GoldenGrill, Braces and SuckWater lie over the healthy
// view, so 0 stays in the result; Caries, Decay, ShapeChange, Destruction and a lone engraving
// replace it. ShapeChange and Destruction fall back to the healthy view when their entry is empty.
// The name field becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Views, ToothWarmUpTest,
    ::testing::Values(WarmUpCase{"Plaque", {Issue::Plaque}, {}, {0, 1}},
                      WarmUpCase{"Caries", {Issue::Caries}, {}, {2}},
                      WarmUpCase{"Decay", {Issue::Decay}, {}, {3}},
                      WarmUpCase{"GoldenGrill", {Issue::GoldenGrill}, {}, {0, 4}},
                      WarmUpCase{"Braces", {Issue::Braces}, {}, {0, 5}},
                      WarmUpCase{"EngravingsAlone", {Issue::Engravings}, {}, {6}},
                      // Decay takes the healthy view down itself; the engraving view stays hidden.
                      WarmUpCase{"EngravingsOnDecay", {Issue::Decay, Issue::Engravings}, {}, {3}},
                      WarmUpCase{"EngravingsOnGrill", {Issue::GoldenGrill, Issue::Engravings}, {}, {0, 4}},
                      WarmUpCase{"ShapeChangeWithView", {Issue::ShapeChange}, {}, {7}},
                      WarmUpCase{"ShapeChangeWithoutView", {Issue::ShapeChange}, {7}, {0}},
                      WarmUpCase{"DestructionWithView", {Issue::Destruction}, {}, {8}},
                      WarmUpCase{"DestructionWithoutView", {Issue::Destruction}, {8}, {0}},
                      WarmUpCase{"SuckWater", {Issue::SuckWater}, {}, {0, 9}},
                      // Only the first issue shows its view when added.
                      WarmUpCase{"SecondIssueAddsNoView", {Issue::Plaque, Issue::Braces}, {}, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToothTest, MissingRequiredViewIsLoggedAndKeepsTheHealthyView) {
    LogCapture capture;
    Tooth& tooth = NewTooth(23, {2});
    // Caries normally hides the healthy view, but with entry 2 empty that would leave nothing to
    // see, so view 0 has to stay.
    tooth.AddIssue(Issue::Caries, "");
    tooth.WarmUp();
    EXPECT_EQ(Shown(tooth), (std::vector<int>{0}));
    EXPECT_TRUE(capture.Contains("Tooth 23 carries Caries but has no view for it in issueObjects"));
}

TEST_F(ToothTest, FixOfAbsentIssueOnToothWithOthersDoesNothing) {
    Tooth& tooth = NewTooth();
    tooth.AddIssue(Issue::Plaque, "");
    tooth.MarkIssueAsReadyToClean(Issue::Plaque);
    // Drops the "ready" entry, so the empty journal below speaks for the fix alone.
    recorder.Take();
    tooth.MarkIssueAsFixed(Issue::Caries);
    EXPECT_TRUE(recorder.Take().empty());
    EXPECT_EQ(tooth.currentIssues(), (std::vector<Issue>{Issue::Plaque}));
    // A fix that matches nothing must not clear the ready state set for Plaque.
    EXPECT_TRUE(tooth.IsReadyToClean());
    EXPECT_FALSE(tooth.isFixed());
}

TEST_F(ToothTest, FixOnToothWithoutIssuesFixesItWithoutIssueFixed) {
    Tooth& tooth = NewTooth();
    tooth.MarkIssueAsFixed(Issue::Plaque);
    // No "issue" entry appears, since nothing was removed from the list; the tooth still counts as
    // fixed and reports it once.
    EXPECT_EQ(recorder.Take(), (Strings{"tooth 11"}));
    EXPECT_TRUE(tooth.isFixed());
}

TEST_F(ToothTest, FixedToothIgnoresFurtherFixes) {
    Tooth& tooth = NewTooth();
    tooth.AddIssue(Issue::Plaque, "");
    tooth.MarkIssueAsFixed(Issue::Plaque);
    // The issue event comes before the tooth event, so a listener hears of the last issue before
    // it hears that the tooth is done.
    EXPECT_EQ(recorder.Take(), (Strings{"issue 11 Plaque", "tooth 11"}));
    tooth.MarkIssueAsFixed(Issue::Plaque);
    EXPECT_TRUE(recorder.Take().empty());
}

// Follows the list from Engravings, Plaque, Engravings through three fixes. A fix removes one
// entry, the first that matches, and the tooth is done when the list is empty.
TEST_F(ToothTest, IssueCarriedTwiceNeedsTwoFixes) {
    Tooth& tooth = NewTooth();
    tooth.AddIssue(Issue::Engravings, "first");
    tooth.AddIssue(Issue::Plaque, "");
    tooth.AddIssue(Issue::Engravings, "second");
    tooth.MarkIssueAsReadyToClean(Issue::Engravings);
    recorder.Take();
    tooth.MarkIssueAsFixed(Issue::Engravings);
    EXPECT_EQ(recorder.Take(), (Strings{"issue 11 Engravings"}));
    // The fix clears the ready state even though a second engraving is still waiting, so the tooth
    // must be marked ready again for it.
    EXPECT_FALSE(tooth.IsReadyToClean());
    EXPECT_EQ(tooth.previouslyFixedIssue(), Issue::Engravings);
    // The lists stay parallel: the first entry went with its own argument.
    EXPECT_EQ(tooth.currentIssues(), (std::vector<Issue>{Issue::Plaque, Issue::Engravings}));
    // Had the issue and its argument been removed at different positions, "first" would still be
    // here, paired with the wrong issue.
    EXPECT_EQ(tooth.currentIssueArgs(), (std::vector<std::string>{"", "second"}));
    tooth.MarkIssueAsFixed(Issue::Plaque);
    tooth.MarkIssueAsFixed(Issue::Engravings);
    EXPECT_EQ(recorder.Take(), (Strings{"issue 11 Plaque", "issue 11 Engravings", "tooth 11"}));
}

TEST_F(ToothTest, ArgsComeFromTheFirstMatchingIssueOrAreEmpty) {
    Tooth& tooth = NewTooth();
    tooth.AddIssue(Issue::Engravings, "star");
    tooth.AddIssue(Issue::Engravings, "heart");
    EXPECT_EQ(tooth.GetArgsForIssue(Issue::Engravings), "star");
    // An absent issue gives an empty string, the same as an issue added with an empty argument, so
    // the result cannot tell the two apart.
    EXPECT_EQ(tooth.GetArgsForIssue(Issue::Decay), "");
}

TEST_F(ToothTest, ReadyToCleanSwapsTheFixedIssueViewForTheNextOnlyAfterAFix) {
    Tooth& tooth = NewTooth();
    tooth.AddIssue(Issue::Plaque, "");
    tooth.AddIssue(Issue::Braces, "");
    // Nothing has been fixed yet, so the event is raised and the tooth becomes ready, but the
    // Plaque view stays and the Braces view does not appear.
    tooth.MarkIssueAsReadyToClean(Issue::Braces);
    EXPECT_EQ(Shown(tooth), (std::vector<int>{0, 1}));
    EXPECT_EQ(recorder.Take(), (Strings{"ready 11 Braces"}));
    EXPECT_TRUE(tooth.IsReadyToClean());

    tooth.MarkIssueAsFixed(Issue::Plaque);
    tooth.MarkIssueAsReadyToClean(Issue::Braces);
    // After the Plaque fix the same call hides view 1 and shows view 5. The healthy view 0 stays
    // throughout, as both issues lie over it.
    EXPECT_EQ(Shown(tooth), (std::vector<int>{0, 5}));
}

TEST_F(ToothTest, SetUpAtStrengthZeroKeepsThePoseAndStoresIt) {
    TeethConfig config;
    // The limits are well above zero, so an unchanged pose can only come from the strength of 0.
    config.maxDistortionX = config.maxDistortionY = config.maxDistortionZ = 30;
    config.maxDisplacementX = config.maxDisplacementY = config.maxDisplacementZ = 1;
    Tooth& tooth = NewTooth();
    const Vector3 position(0.1f, 0.2f, 0.3f);
    const Quaternion rotation = Quaternion::Euler(10, 20, 30);
    // A pose away from the origin shows that SetUp stores what it finds instead of assuming zero
    // or identity.
    tooth.transform().SetLocalPositionAndRotation(position, rotation);
    tooth.transform().SetLocalScale({2, 2, 2});
    tooth.SetUp(config, 0);
    EXPECT_TRUE(tooth.isSetUp());
    EXPECT_EQ(tooth.startingPosition(), position);
    EXPECT_EQ(tooth.startingRotation(), rotation);
    EXPECT_EQ(tooth.transform().localPosition(), position);
    EXPECT_EQ(tooth.transform().localRotation(), rotation);
    EXPECT_EQ(tooth.transform().localScale(), Vector3(2, 2, 2));
    // Only the first set-up counts.
    tooth.SetUp(config, 1);
    // The second call asks for full strength, with up to 1 unit of displacement on an axis. The
    // unchanged position shows it was ignored, which also keeps the stored start pose from being
    // overwritten.
    EXPECT_EQ(tooth.transform().localPosition(), position);
}

TEST_F(ToothTest, SetUpWithoutScaleDrawsSixNumbers) {
    TeethConfig config;
    config.affectScale = false;
    Tooth& tooth = NewTooth();
    Random::InitState(5);
    tooth.SetUp(config, 1);
    // Draws are counted by comparing generator states: the same seed followed by six plain draws
    // must end in the state that SetUp left. One draw more or fewer would shift every later number
    // from that seed.
    const uint32_t afterSetUp = Random::state().s0;
    Random::InitState(5);
    for (int i = 0; i < 6; ++i) Random::Range(-1.0f, 1.0f);
    EXPECT_EQ(Random::state().s0, afterSetUp);
    // With affectScale off the scale must stay at one, even at full strength.
    EXPECT_EQ(tooth.transform().localScale(), Vector3::one);
}

TEST_F(ToothTest, RepairEasesBackToTheUndistortedPose) {
    TeethConfig config;
    config.maxDistortionZ = 30;
    config.maxDisplacementX = 1;
    Tooth& tooth = NewTooth();
    tooth.SetUp(config, 1);
    const Vector3 distorted = tooth.transform().localPosition();
    // Steps a frame so that deltaTime holds a frame's length before it is used as a divisor below.
    harness.Step();
    // The speed is multiplied by deltaTime to give the blend factor, so 0.5 / deltaTime comes out
    // as 0.5, half the way back.
    tooth.RepairPositionAndRotation(0.5f / Time::deltaTime());
    EXPECT_EQ(tooth.transform().localPosition(), Vector3::Lerp(distorted, tooth.startingPosition(), 0.5f));
    // Here the factor would be 1000. It has to be held at 1, or the tooth would shoot far past its
    // start instead of landing on it.
    tooth.RepairPositionAndRotation(1000 / Time::deltaTime());
    EXPECT_EQ(tooth.transform().localPosition(), tooth.startingPosition());
    EXPECT_EQ(tooth.transform().localRotation(), tooth.startingRotation());
}

TEST_F(ToothTest, InstantRepairRestoresThePose) {
    TeethConfig config;
    config.maxDistortionX = 30;
    config.maxDisplacementY = 1;
    Tooth& tooth = NewTooth();
    // The start differs from the origin, so a repair that simply zeroed the position would fail.
    // No frame is stepped, as the instant repair does not depend on elapsed time.
    tooth.transform().SetLocalPosition({1, 2, 3});
    tooth.SetUp(config, 1);
    tooth.RepairPositionAndRotationInstant();
    EXPECT_EQ(tooth.transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(tooth.transform().localRotation(), Quaternion::identity);
}

TEST_F(ToothTest, HealthyViewCanBeAskedForAndShownAgain) {
    Tooth& tooth = NewTooth();
    tooth.AddIssue(Issue::Caries, "");
    tooth.WarmUp();
    EXPECT_EQ(tooth.GetHealthToothObject(), tooth.issueObjects[0]);
    tooth.RequestHealthToothView();
    // Caries leaves view 2 alone on show. The request adds view 0 and hides nothing, so both are
    // visible afterwards.
    EXPECT_EQ(Shown(tooth), (std::vector<int>{0, 2}));
}

TEST_F(ToothTest, TraceNamesTheToothById) {
    Tooth& tooth = NewTooth(42);
    std::string out;
    // The trace text is the bare id, without a type name or prefix.
    WriteTraceValue(out, &tooth);
    EXPECT_EQ(out, "42");
}

}  // namespace
