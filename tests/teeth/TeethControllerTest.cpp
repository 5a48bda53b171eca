/*
 * Tests how TeethController places issues on a spawned set of teeth and walks the cleaning stages.
 * A test fills `config` and `stage`, picks the teeth, creates the controller and calls Spawn; it
 * then fixes issues by hand and compares the recorder's strings, which give events in the order
 * they were raised. A "stage" entry reads new kind, previous kind, number of teeth. Tests of
 * random placement seed Random first, and some replay the controller's draws one by one, so the
 * order of those draws is part of what is checked.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "debug/SkipLevelButtonDebug.h"
#include "monetization/SkipLevelButton.h"
#include "platform/events/Event.h"
#include "teeth/TeethFixture.h"

namespace {

using Strings = std::vector<std::string>;

class TeethControllerTest : public TeethFixture {};

// Caries is in the order but on no tooth, so the sequence goes from Plaque straight to Decay. At
// spawn the teeth of the first kind become ready before the set is announced, and the stage itself
// comes last.
TEST_F(TeethControllerTest, CleaningSequenceWalksTheOrderSkippingKindsNoToothCarries) {
    config.issuesOrder = {Issue::None, Issue::Plaque, Issue::Caries, Issue::Decay};
    UseTeeth({11, 12, 13, 21, 31, 32});
    // Decay listed first: the order of placing and announcing is the cleaning order, not the list's.
    stage.teethIssues = {
        {21, Issue::Decay, ""}, {11, Issue::Plaque, ""}, {12, Issue::Plaque, ""}, {31, Issue::Plaque, ""}};
    TeethController& controller = CreateController();
    Spawn();
    EXPECT_EQ(recorder.Take(), (Strings{"defined Plaque,Decay", "ready 11 Plaque", "ready 12 Plaque",
                                        "ready 31 Plaque", "generate 6", "stage Plaque None 3"}));

    // Tooth 31 is still ready, so these two fixes finish their teeth but leave the stage open.
    ToothById(controller, 11)->MarkIssueAsFixed(Issue::Plaque);
    ToothById(controller, 12)->MarkIssueAsFixed(Issue::Plaque);
    EXPECT_EQ(recorder.Take(), (Strings{"issue 11 Plaque", "tooth 11", "issue 12 Plaque", "tooth 12"}));

    // The last fix of a kind moves the stage on from inside the fix: the next teeth become ready
    // and the new stage is announced before tooth 31 is reported finished.
    ToothById(controller, 31)->MarkIssueAsFixed(Issue::Plaque);
    EXPECT_EQ(recorder.Take(),
              (Strings{"issue 31 Plaque", "ready 21 Decay", "stage Decay Plaque 1", "tooth 31"}));
    EXPECT_EQ(controller.currentCleaningStage(), Issue::Decay);

    ToothById(controller, 21)->MarkIssueAsFixed(Issue::Decay);
    EXPECT_EQ(recorder.Take(), (Strings{"issue 21 Decay", "stage None Decay 0", "all", "tooth 21"}));
    EXPECT_EQ(controller.currentCleaningStage(), Issue::None);
    // The event still named Decay as the previous kind, but once the sequence has finished the
    // stored one is None too. A skip leaves it set.
    EXPECT_EQ(controller.previousCleaningStage(), Issue::None);
}

// With no issue to fix, the one stage event is None after None with 0 teeth, and "all" is not
// raised: finishing takes a fix, not just an empty set.
TEST_F(TeethControllerTest, SetWithoutIssuesAnnouncesNoCleaningStageAndNeverFinishes) {
    UseTeeth({11, 31});
    CreateController();
    Spawn();
    EXPECT_EQ(recorder.Take(), (Strings{"defined ", "generate 2", "stage None None 0"}));
}

// The entries are authored as Decay, then Plaque, yet the tooth holds them in cleaning order.
// "tooth 11" is raised once, after the second fix, because the first leaves an issue on the tooth.
TEST_F(TeethControllerTest, ToothWithTwoAuthoredIssuesIsReadyForEachInCleaningOrder) {
    UseTeeth({11, 12});
    stage.teethIssues = {{11, Issue::Decay, ""}, {11, Issue::Plaque, ""}};
    TeethController& controller = CreateController();
    Spawn();
    Tooth& tooth = *ToothById(controller, 11);
    EXPECT_EQ(tooth.currentIssues(), (std::vector<Issue>{Issue::Plaque, Issue::Decay}));
    EXPECT_EQ(recorder.Take(),
              (Strings{"defined Plaque,Decay", "ready 11 Plaque", "generate 2", "stage Plaque None 1"}));

    tooth.MarkIssueAsFixed(Issue::Plaque);
    EXPECT_EQ(recorder.Take(), (Strings{"issue 11 Plaque", "ready 11 Decay", "stage Decay Plaque 1"}));
    // The fixed issue's view gives way to the next one's.
    EXPECT_FALSE(tooth.issueObjects[1]->activeSelf());
    EXPECT_TRUE(tooth.issueObjects[3]->activeSelf());

    tooth.MarkIssueAsFixed(Issue::Decay);
    EXPECT_EQ(recorder.Take(), (Strings{"issue 11 Decay", "stage None Decay 0", "all", "tooth 11"}));
}

// A fix clears the tooth's readiness, so the stage is held open only by teeth still ready: a second entry
// of the same kind on one tooth does not hold it.
TEST_F(TeethControllerTest, SecondEntryOfTheCurrentKindOnOneToothDoesNotHoldTheStage) {
    UseTeeth({11, 12});
    stage.teethIssues = {{11, Issue::Plaque, ""}, {11, Issue::Plaque, ""}, {12, Issue::Decay, ""}};
    TeethController& controller = CreateController();
    Spawn();
    recorder.Take();
    ToothById(controller, 11)->MarkIssueAsFixed(Issue::Plaque);
    EXPECT_EQ(recorder.Take(), (Strings{"issue 11 Plaque", "ready 12 Decay", "stage Decay Plaque 1"}));
    // One fix takes away one of the two entries, so the other stays on the tooth even though the
    // stage has moved on to Decay.
    EXPECT_EQ(ToothById(controller, 11)->currentIssues(), (std::vector<Issue>{Issue::Plaque}));
}

// Of the three entries one is kept. Tooth 99 is not in the set, and Caries is not in the issue
// order, so tooth 12 ends with nothing. Tooth 11 takes its plaque together with the argument "a".
TEST_F(TeethControllerTest, AuthoredEntriesForAbsentOrUnorderedTeethAndKindsAreIgnored) {
    config.issuesOrder = {Issue::None, Issue::Plaque};
    UseTeeth({11, 12});
    stage.teethIssues = {{99, Issue::Plaque, ""}, {12, Issue::Caries, ""}, {11, Issue::Plaque, "a"}};
    TeethController& controller = CreateController();
    Spawn();
    EXPECT_EQ(ToothById(controller, 11)->currentIssues(), (std::vector<Issue>{Issue::Plaque}));
    EXPECT_EQ(ToothById(controller, 11)->GetArgsForIssue(Issue::Plaque), "a");
    EXPECT_TRUE(ToothById(controller, 12)->currentIssues().empty());
}

// Tooth 12 is refused both ways: its authored plaque is dropped, and the random request for 5
// fills just teeth 11 and 13. It is still set up and moved from its starting position like the
// others.
TEST_F(TeethControllerTest, LeftOutToothTakesNoIssueButIsDistorted) {
    config.gldDisabledTeeth = {12};
    config.maxDisplacementX = 0.5f;
    stage.teethDistortion = 1;
    UseTeeth({11, 12, 13});
    stage.teethIssues = {{12, Issue::Plaque, ""}};
    stage.topPlagueMin = 5;
    stage.topPlagueMax = 5;
    TeethController& controller = CreateController();
    Spawn();
    EXPECT_EQ(controller.teeth().size(), 2u);
    EXPECT_EQ(ToothById(controller, 12), nullptr);
    EXPECT_EQ(IdsCarrying(controller, Issue::Plaque), (std::vector<int>{11, 13}));
    Tooth* leftOut = nullptr;
    // teeth() does not list a left-out tooth, so it has to be looked up among the face's children.
    for (Tooth* tooth : face->gameObject().GetComponentsInChildren<Tooth>()) {
        if (tooth->toothId == 12) leftOut = tooth;
    }
    ASSERT_NE(leftOut, nullptr);
    EXPECT_TRUE(leftOut->currentIssues().empty());
    EXPECT_TRUE(leftOut->isSetUp());
    EXPECT_NE(leftOut->transform().localPosition(), leftOut->startingPosition());
}

// A treatment with nothing left to do (a crust shattered away, a hole without spots) fixes its tooth inside
// the tooth's ReadyToClean. `empty` lists the teeth whose every issue is like that.
struct NothingToDoCase {
    const char* name;
    std::vector<ToothIssue> issues;
    std::set<int> empty;
    Strings atSpawn;
    Strings afterFixing12;  // when tooth 12 is fixed by hand, if it carries plaque
};

class NothingToDoTest : public TeethFixture, public ::testing::WithParamInterface<NothingToDoCase> {};

// Re-entry is the point here: the fix arrives while the controller is still making teeth ready.
// The stage must be announced first and closed after, or listeners would hear of a stage's end
// before its start.
TEST_P(NothingToDoTest, ToothFixedAsItBecomesReadyClosesItsStageOnlyAfterTheStageWasAnnounced) {
    const NothingToDoCase& c = GetParam();
    UseTeeth({11, 12, 21});
    stage.teethIssues = c.issues;
    TeethController& controller = CreateController();
    // Subscribed after the controller is created and before Spawn, since the first teeth become
    // ready during Spawn.
    Subscription nothingToDo = Tooth::ReadyToClean.Subscribe([&](Tooth* tooth, Issue issue) {
        if (c.empty.contains(tooth->toothId)) tooth->MarkIssueAsFixed(issue);
    });
    Spawn();
    EXPECT_EQ(recorder.Take(), c.atSpawn);
    // An empty list marks the cases where tooth 12 carries no plaque; there is nothing to fix by
    // hand, so the test ends here.
    if (c.afterFixing12.empty()) return;
    ToothById(controller, 12)->MarkIssueAsFixed(Issue::Plaque);
    EXPECT_EQ(recorder.Take(), c.afterFixing12);
    EXPECT_EQ(controller.currentCleaningStage(), Issue::None);
}

// The announced number includes teeth fixed while becoming ready. In the first case tooth 11 is
// already done, yet the stage is announced with 2. In WholeFirstStage the plaque stage is
// announced with 1 and directly gives way to Caries. The last argument names each case after its
// `name`, which must therefore be unique and hold letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(
    Cases, NothingToDoTest,
    ::testing::Values(
        NothingToDoCase{"OneOfTheFirstStage",
                        {{11, Issue::Plaque, ""}, {12, Issue::Plaque, ""}, {21, Issue::Caries, ""}},
                        {11, 21},
                        {"defined Plaque,Caries", "ready 11 Plaque", "issue 11 Plaque", "tooth 11",
                         "ready 12 Plaque", "generate 3", "stage Plaque None 2"},
                        {"issue 12 Plaque", "ready 21 Caries", "issue 21 Caries", "tooth 21",
                         "stage Caries Plaque 1", "stage None Caries 0", "all", "tooth 12"}},
        NothingToDoCase{"WholeFirstStage",
                        {{11, Issue::Plaque, ""}, {21, Issue::Caries, ""}},
                        {11},
                        {"defined Plaque,Caries", "ready 11 Plaque", "issue 11 Plaque", "tooth 11",
                         "generate 3", "stage Plaque None 1", "ready 21 Caries", "stage Caries Plaque 1"},
                        {}},
        NothingToDoCase{"EveryStage",
                        {{11, Issue::Plaque, ""}, {21, Issue::Caries, ""}},
                        {11, 21},
                        {"defined Plaque,Caries", "ready 11 Plaque", "issue 11 Plaque", "tooth 11",
                         "generate 3", "stage Plaque None 1", "ready 21 Caries", "issue 21 Caries",
                         "tooth 21", "stage Caries Plaque 1", "stage None Caries 0", "all"},
                        {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoundsCase {
    int min;
    int max;
    std::set<size_t> counts;  // every count seen over the seeds, and nothing else
};

class RandomBoundsTest : public TeethFixture, public ::testing::WithParamInterface<BoundsCase> {};

// One controller spawns once per seed, and the set gathers the different counts that come up.
// Comparing whole sets checks both sides: no count out of range, and none in range left out.
TEST_P(RandomBoundsTest, CountIsDrawnFromMinInclusiveToMaxExclusive) {
    const BoundsCase& bounds = GetParam();
    UseTeeth({11, 12, 13, 14, 21, 22, 23, 24, 31, 32, 41, 42});
    stage.topCariesMin = bounds.min;
    stage.topCariesMax = bounds.max;
    TeethController& controller = CreateController();
    std::set<size_t> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Random::InitState(seed);
        Spawn();
        const std::vector<int> ids = IdsCarrying(controller, Issue::Caries);
        seen.insert(ids.size());
        // Ids below 30 are the top jaw in this set (11 to 24), the rest being 31 and up, so a top
        // request must not reach the bottom teeth.
        for (int id : ids) EXPECT_LT(id, 30) << "seed " << seed;
    }
    EXPECT_EQ(seen, bounds.counts);
}

// Equal bounds give that number, so 2 and 2 place 2. Otherwise Max itself is not drawn: 0 and 1
// give 0, while 1 and 3 give 1 or 2.
INSTANTIATE_TEST_SUITE_P(Bounds, RandomBoundsTest,
                         ::testing::Values(BoundsCase{2, 2, {2}}, BoundsCase{0, 1, {0}},
                                           BoundsCase{1, 3, {1, 2}}));

// The range 2 to 3 asks for 2 top teeth, but the only one, 11, already has its authored caries.
// The free teeth 31, 32 and 41 are on the wrong jaw, so Spawn must give up instead of drawing
// indices for ever.
TEST_F(TeethControllerTest, TopRequestWithOnlyBottomTeethLeftPlacesNothing) {
    UseTeeth({11, 31, 32, 41});
    stage.teethIssues = {{11, Issue::Caries, ""}};
    stage.topPlagueMin = 2;
    stage.topPlagueMax = 3;
    TeethController& controller = CreateController();
    Spawn();
    EXPECT_TRUE(IdsCarrying(controller, Issue::Plaque).empty());
    EXPECT_EQ(IdsCarrying(controller, Issue::Caries), (std::vector<int>{11}));
}

// Requests beyond the free teeth are cut short. On top, 12 is taken by its decay, so 5 plaques
// shrink to teeth 11 and 21. Below, two caries go first and leave one of three teeth, so 9 golden
// grills shrink to 1.
TEST_F(TeethControllerTest, RandomIssuesGoOnePerFreeToothOfTheRequestedJaw) {
    UseTeeth({11, 12, 21, 31, 32, 33});
    stage.teethIssues = {{12, Issue::Decay, ""}};
    stage.topPlagueMin = 5;
    stage.topPlagueMax = 5;
    stage.botCariesMin = 2;
    stage.botCariesMax = 2;
    stage.botGoldenGrillsMin = 9;
    stage.botGoldenGrillsdMax = 9;
    TeethController& controller = CreateController();
    Spawn();
    EXPECT_EQ(IdsCarrying(controller, Issue::Plaque), (std::vector<int>{11, 21}));
    EXPECT_EQ(IdsCarrying(controller, Issue::Caries).size(), 2u);
    EXPECT_EQ(IdsCarrying(controller, Issue::GoldenGrill).size(), 1u);
    for (Tooth* tooth : controller.teeth()) EXPECT_EQ(tooth->currentIssues().size(), 1u) << tooth->toothId;
}

// The same calls on Random in the same order as the controller: the eight counts, then the one tooth's
// distortion, rotation first, then position, then scale.
TEST_F(TeethControllerTest, DistortionDrawsRotationThenPositionThenScaleAfterTheCounts) {
    config.maxDistortionX = 6;
    config.maxDistortionY = 5;
    config.maxDistortionZ = 4;
    config.maxDisplacementX = 0.003f;
    config.maxDisplacementY = 0.002f;
    config.maxDisplacementZ = 0.001f;
    stage.teethDistortion = 0.5f;
    UseTeeth({11});
    TeethController& controller = CreateController();
    Random::InitState(42);
    Spawn();
    const Tooth& tooth = *controller.teeth().front();

    Random::InitState(42);
    // A count is drawn for each of the eight requests even when its range is empty. Leaving these
    // draws out would shift the values that follow.
    for (int i = 0; i < 8; ++i) Random::Range(0, 0);
    // One variable per draw, as declarators are evaluated from left to right; draws written as
    // function arguments would have no fixed order.
    const float rx = Random::Range(-1.0f, 1.0f), ry = Random::Range(-1.0f, 1.0f),
                rz = Random::Range(-1.0f, 1.0f);
    const float px = Random::Range(-1.0f, 1.0f), py = Random::Range(-1.0f, 1.0f),
                pz = Random::Range(-1.0f, 1.0f);
    // The scale strays by at most 0.05 times the stage's distortion: at 0.5 that is 0.975 to
    // 1.025.
    const float scale = Random::Range(1 - 0.05f * 0.5f, 1 + 0.05f * 0.5f);
    const Vector3 start = tooth.startingPosition();
    // Each config maximum is multiplied by the distortion 0.5: rotations of 6, 5 and 4 become 3,
    // 2.5 and 2, and the displacement 0.003 becomes 0.0015.
    EXPECT_EQ(tooth.transform().localRotation(), Quaternion::Euler(rx * 3, ry * 2.5f, rz * 2));
    EXPECT_EQ(tooth.transform().localPosition(), start + Vector3(px * 0.0015f, py * 0.001f, pz * 0.0005f));
    EXPECT_NEAR(tooth.transform().localScale().x, scale, 1e-6f);
}

// Placing draws the count, then indices until one is on the jaw, then that tooth's distortion.
TEST_F(TeethControllerTest, RandomPlacementDrawsCountThenIndexThenDistortion) {
    config.maxDisplacementY = 0.01f;
    stage.teethDistortion = 1;
    UseTeeth({11, 12, 13});
    stage.topPlagueMin = 1;
    stage.topPlagueMax = 2;
    TeethController& controller = CreateController();
    for (uint32_t seed : {3u, 8u, 21u}) {
        Random::InitState(seed);
        Spawn();
        Random::InitState(seed);
        // The range 1 to 2 can only give 1, but the call is still needed, since it uses up a draw.
        // The index comes right after it, so this request is placed before the counts of the later
        // ones are drawn.
        EXPECT_EQ(Random::Range(1, 2), 1);
        // All three teeth are free and on top, so the first index is accepted and no redraw has to
        // be replayed.
        const int index = Random::Range(0, 3);
        // Skips three rotation draws and the x displacement; the fifth draw is the y displacement,
        // the one with a maximum above zero.
        for (int i = 0; i < 4; ++i) Random::Range(-1.0f, 1.0f);
        const float py = Random::Range(-1.0f, 1.0f);
        const std::vector<int> ids = {11, 12, 13};
        ASSERT_EQ(IdsCarrying(controller, Issue::Plaque),
                  (std::vector<int>{ids[static_cast<size_t>(index)]}));
        const Tooth& tooth = *ToothById(controller, ids[static_cast<size_t>(index)]);
        EXPECT_NEAR(tooth.transform().localPosition().y - tooth.startingPosition().y, py * 0.01f, 1e-7f);
    }
}

TEST_F(TeethControllerTest, SameSeedRepeatsTheSetAndItsDistortion) {
    config.maxDistortionY = 6;
    config.maxDisplacementX = 0.006f;
    stage.teethDistortion = 1;
    UseTeeth({11, 12, 13, 21, 22, 31, 32, 41, 42});
    stage.topPlagueMin = 1;
    stage.topPlagueMax = 4;
    stage.botDecayedMin = 1;
    stage.botDecayedMax = 3;
    TeethController& controller = CreateController();
    // Seeds inside the lambda so both runs start from the same state. Results are keyed by tooth
    // id, which makes the comparison independent of the order of teeth().
    auto run = [&] {
        Random::InitState(7);
        Spawn();
        std::map<int, std::pair<std::vector<Issue>, Vector3>> result;
        for (Tooth* tooth : controller.teeth()) {
            result[tooth->toothId] = {tooth->currentIssues(), tooth->transform().localPosition()};
        }
        return result;
    };
    const auto first = run();
    const auto second = run();
    EXPECT_EQ(first, second);
}

// The set's root stays at the controller's position and rotation, while its four groups are moved
// under the face: both top groups to the top pivot, both bottom groups to the bottom one. The
// controller is moved before Spawn because the place is taken at that time.
TEST_F(TeethControllerTest, SetSpawnsAtTheControllerAndHangsFromTheFacePivots) {
    UseTeeth({11, 21, 31, 41});
    TeethController& controller = CreateController();
    controller.transform().SetPosition({2, 3, 4});
    controller.transform().SetEulerAngles({0, 90, 0});
    Spawn();
    Teeth& teeth = *controller.spawnedTeeth();
    EXPECT_EQ(teeth.transform().position(), Vector3(2, 3, 4));
    EXPECT_EQ(teeth.transform().rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(teeth.topRight->parent(), face->topTeethPivot);
    EXPECT_EQ(teeth.topLeft->parent(), face->topTeethPivot);
    EXPECT_EQ(teeth.botLeft->parent(), face->botTeethPivot);
    EXPECT_EQ(teeth.botRight->parent(), face->botTeethPivot);
}

// The groups no longer hang under the set's root, so removing the old root alone would leave them
// on the face. Two children per pivot and one root show that both went.
TEST_F(TeethControllerTest, NextFaceSpawnDestroysThePreviousSetWithItsGroups) {
    UseTeeth({11, 31});
    TeethController& controller = CreateController();
    Spawn();
    Teeth* first = controller.spawnedTeeth();
    Spawn();
    EXPECT_NE(controller.spawnedTeeth(), first);
    // The counts are taken after a step: the old set has to be gone by then, not straight after
    // Spawn.
    harness.Step();
    EXPECT_EQ(face->topTeethPivot->childCount(), 2);
    EXPECT_EQ(face->botTeethPivot->childCount(), 2);
    int roots = 0;
    for (GameObject* root : scene.rootObjects()) roots += root->name == client.teethTemplate->name ? 1 : 0;
    EXPECT_EQ(roots, 1);
}

struct SkipCase {
    const char* name;
    // Points to a static event, so the case does not own it.
    Event<>* event;
};

class SkipTest : public TeethFixture, public ::testing::WithParamInterface<SkipCase> {};

// A skip jumps from Plaque to None past the Caries still waiting, in a single stage event. Neither
// "all" nor a fixed issue is reported, and Plaque stays as the previous kind, which tells a skip
// from a finished sequence.
TEST_P(SkipTest, SkipAnnouncesNoCleaningStageOnceWithoutFinishing) {
    UseTeeth({11, 12});
    stage.teethIssues = {{11, Issue::Plaque, ""}, {12, Issue::Caries, ""}};
    TeethController& controller = CreateController();
    Spawn();
    recorder.Take();
    GetParam().event->Raise();
    EXPECT_EQ(recorder.Take(), (Strings{"stage None Plaque 0"}));
    EXPECT_EQ(controller.currentCleaningStage(), Issue::None);
    EXPECT_EQ(controller.previousCleaningStage(), Issue::Plaque);
}

INSTANTIATE_TEST_SUITE_P(Skips, SkipTest,
                         ::testing::Values(SkipCase{"Rewarded", &SkipLevelButton::SkipLevelRequested},
                                           SkipCase{"Debug", &SkipLevelButtonDebug::SkipLevelRequested}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a template Spawn leaves no set and raises none of the recorded events; the log line
// names the stage. The capture is opened first so that it is in place for whatever is logged.
TEST_F(TeethControllerTest, MissingTemplateOrConfigBuildsNothing) {
    LogCapture capture;
    client.teethTemplate = nullptr;
    TeethController& controller = CreateController();
    Spawn();
    EXPECT_EQ(controller.spawnedTeeth(), nullptr);
    EXPECT_TRUE(recorder.Take().empty());
    EXPECT_TRUE(
        capture.Contains("TeethController: stage stage has no client with a teethTemplate; no teeth built"));
}

// None is absent from this order, so the controller logs it and the end of the list has to end the
// sequence instead. After Plaque comes Decay, which no tooth carries, and the result is the usual
// None stage followed by "all".
TEST_F(TeethControllerTest, OrderWithoutNoneStillEndsTheSequence) {
    LogCapture capture;
    config.issuesOrder = {Issue::Caries, Issue::Plaque, Issue::Decay};
    UseTeeth({11});
    stage.teethIssues = {{11, Issue::Plaque, ""}};
    TeethController& controller = CreateController();
    Spawn();
    EXPECT_TRUE(capture.Contains("TeethController: TeethConfig.issuesOrder must begin with None"));
    recorder.Take();
    ToothById(controller, 11)->MarkIssueAsFixed(Issue::Plaque);
    EXPECT_EQ(recorder.Take(), (Strings{"issue 11 Plaque", "stage None Plaque 0", "all", "tooth 11"}));
}

}  // namespace
