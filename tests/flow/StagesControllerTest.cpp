/*
 * Drives a StagesController through static events and checks what it raises in answer, in what
 * order, and what it leaves in the "Stage" preference. Most tests begin with Launch, which fills
 * the list, stores a stage number, creates the controller and steps one frame so that the first
 * request is made. They then raise start, success, failure or next-stage events and read the
 * recorder: its journal shows order across events and log lines, its typed vectors show the
 * arguments. The choice of entry is tested apart for released and under review, because the two
 * follow different rules. The SDK switch and the stored stage have to be set before that first
 * frame.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "debug/SkipLevelButtonDebug.h"
#include "flow/RestartButton.h"
#include "flow/StageFixture.h"
#include "flow/StartGameButton.h"
#include "monetization/SkipLevelButton.h"
#include "patient/StressController.h"
#include "platform/core/Application.h"
#include "platform/math/Random.h"
#include "teeth/TeethController.h"

namespace {

// The startup animation moves by one frame's time per frame, so this is also the expected
// difference between two neighbouring animation values.
constexpr float frame = GameHarness::frameTime;

class StagesControllerTest : public StageFixture {};

// --- creation and the first request ---

TEST_F(StagesControllerTest, CreationAsksForSixtyFramesAndTakesTheStoredStageButRequestsNothingYet) {
    MakeStages(10);
    Prefs::SetInt("Stage", 4);
    // Without this check, a frame rate that was already 60 would let the expectation after
    // creation pass for nothing.
    ASSERT_NE(Application::targetFrameRate(), 60);
    // Launch is not used here because it also steps a frame, which would hide the gap between
    // waking and the first request.
    CreateController();
    EXPECT_EQ(Application::targetFrameRate(), 60);
    // SetUp left -99 in this static, so a 4 can only have come from the store.
    EXPECT_EQ(StagesController::_currentStageId, 4);
    EXPECT_TRUE(recorder.spawns.empty());
    harness.Step();
    ASSERT_EQ(recorder.spawns.size(), 1u);
    EXPECT_EQ(recorder.spawns[0].stage, 4);
    EXPECT_EQ(recorder.spawns[0].config, stages[4]);
}

TEST_F(StagesControllerTest, FirstLaunchWithNothingStoredRequestsStageZeroWithTheFirstEntry) {
    MakeStages(10);
    CreateController();
    EXPECT_EQ(StagesController::_currentStageId, 0);
    // Three frames instead of one, so that a request repeated on a later frame would show as a
    // second spawn.
    harness.Step(3);
    ASSERT_EQ(recorder.spawns.size(), 1u);
    EXPECT_EQ(recorder.spawns[0].stage, 0);
    EXPECT_EQ(recorder.spawns[0].config, stages[0]);
}

TEST_F(StagesControllerTest, ReleasedRequestLogsThenSpawnsThenRaisesTheTeethFullyOut) {
    StagesController& controller = Launch(10, 3);
    // Comparing the whole journal checks the order and also that nothing else was raised: no
    // start, finish or progress entry may appear between or after these three.
    EXPECT_EQ(recorder.journal, (std::vector<std::string>{"log 非审核状态", "spawn 3 s3", "animation"}));
    EXPECT_EQ(recorder.animation, (std::vector<float>{1.0f}));
    EXPECT_FLOAT_EQ(controller.startupAnimation(), 1.0f);
    EXPECT_FALSE(controller.stageResolved());
    EXPECT_FALSE(controller.stageStarted());
}

TEST_F(StagesControllerTest, ReviewRequestLogsAndSpawnsWithoutAnyStartupAnimation) {
    // Has to come before Launch, whose frame already makes the request that depends on the switch.
    sdk.released = false;
    Launch(12, 3);
    harness.Step(5);
    EXPECT_EQ(recorder.journal, (std::vector<std::string>{"log 审核状态", "spawn 3 s3"}));
}

// --- which entry a released request plays ---

// A list of `count` stages, the stored stage number, and the entry its request must play.
struct OwnEntryCase {
    int count;
    int stage;
    // A position in the list, as the fixture's IndexOf returns it.
    int entry;
};
using ReleasedCase = OwnEntryCase;

class ReleasedOwnEntryTest : public StageFixture, public ::testing::WithParamInterface<ReleasedCase> {};

TEST_P(ReleasedOwnEntryTest, PlaysTheEntryOfItsNumberWhileBeforeTheLastEntry) {
    const ReleasedCase c = GetParam();
    Launch(c.count, c.stage);
    ASSERT_EQ(recorder.spawns.size(), 1u);
    EXPECT_EQ(recorder.spawns[0].stage, c.stage);
    EXPECT_EQ(IndexOf(recorder.spawns[0].config), c.entry);
}

// With ten entries stage 8 is the last to play its own entry; stage 9 equals count - 1 and already
// belongs to the draw. With one entry even stage 0 is at that limit, and every stage gets entry 0.
INSTANTIATE_TEST_SUITE_P(Stages, ReleasedOwnEntryTest,
                         ::testing::Values(ReleasedCase{10, 0, 0}, ReleasedCase{10, 1, 1},
                                           ReleasedCase{10, 4, 4}, ReleasedCase{10, 7, 7},
                                           ReleasedCase{10, 8, 8}, ReleasedCase{3, 1, 1},
                                           // A single stage: the draw has only entry 0 to give.
                                           ReleasedCase{1, 0, 0}, ReleasedCase{1, 6, 0}));

struct DrawCase {
    int count;
    int stage;
};

class ReleasedDrawTest : public StageFixture, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(ReleasedDrawTest, FromTheLastEntryOnDrawsEveryEntryButTheLast) {
    const DrawCase c = GetParam();
    Launch(c.count, c.stage);
    // A next-stage request is honoured although the stage was never finished, and the stage number
    // stays the same, so one launch can sample many draws. Seeding before each request makes those
    // draws repeatable.
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        Random::InitState(seed);
        RequestNext();
    }
    // One spawn from Launch and 300 from the loop.
    ASSERT_EQ(recorder.spawns.size(), 301u);
    std::set<int> drawn;
    for (const auto& spawn : recorder.spawns) {
        EXPECT_EQ(spawn.stage, c.stage);
        drawn.insert(IndexOf(spawn.config));
    }
    std::set<int> expected;
    // Ten entries give 0 to 8, and two entries give just 0. Comparing sets catches both an entry
    // that is never drawn and the last one turning up.
    for (int i = 0; i < c.count - 1; ++i) expected.insert(i);
    EXPECT_EQ(drawn, expected);
}

INSTANTIATE_TEST_SUITE_P(Stages, ReleasedDrawTest,
                         ::testing::Values(DrawCase{10, 9}, DrawCase{10, 10}, DrawCase{10, 27},
                                           DrawCase{2, 1}, DrawCase{2, 5}));

TEST_F(StagesControllerTest, ReleasedDrawTakesItsEntryFromTheSharedRandomSequence) {
    MakeStages(10);
    Prefs::SetInt("Stage", 12);
    CreateController();
    // Seeded after the controller is created, so numbers taken during creation cannot shift the
    // sequence. Seeding again with 77 replays it, and the request matches only if its draw is the
    // first number taken from the shared generator in that frame.
    Random::InitState(77);
    // The upper bound is count - 1 for the ten entries, and the result is never 9 itself, which
    // leaves the last entry out.
    const int expected = Random::Range(0, 9);
    Random::InitState(77);
    harness.Step();
    ASSERT_EQ(recorder.spawns.size(), 1u);
    EXPECT_EQ(IndexOf(recorder.spawns[0].config), expected);
}

// --- which entry a request under review plays ---

using ReviewCase = OwnEntryCase;

class ReviewOwnEntryTest : public StageFixture, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewOwnEntryTest, PlaysItsOwnEntryClampedToTheList) {
    const ReviewCase c = GetParam();
    sdk.released = false;
    Launch(c.count, c.stage);
    ASSERT_EQ(recorder.spawns.size(), 1u);
    EXPECT_EQ(recorder.spawns[0].stage, c.stage);
    EXPECT_EQ(IndexOf(recorder.spawns[0].config), c.entry);
    EXPECT_TRUE(harness.log().Contains("审核状态"));
    // The released text has the review text inside it, so finding the review text is not enough to
    // tell the two states apart.
    EXPECT_FALSE(harness.log().Contains("非审核状态"));
}

// The entry is the smaller of the stage and count - 1: stage 7 of five entries gives min(7, 4) =
// 4. Stages 9 and 10 keep their own entries although the stages on either side of them, 8 and 11,
// are drawn.
INSTANTIATE_TEST_SUITE_P(Stages, ReviewOwnEntryTest,
                         ::testing::Values(ReviewCase{12, 0, 0}, ReviewCase{12, 3, 3}, ReviewCase{12, 7, 7},
                                           ReviewCase{12, 9, 9}, ReviewCase{12, 10, 10},
                                           // Under review the last entry is playable, unlike when released.
                                           ReviewCase{10, 9, 9}, ReviewCase{5, 7, 4}, ReviewCase{1, 10, 0}));

class ReviewDrawTest : public StageFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ReviewDrawTest, DrawsFromTheReviewTableAndLogsTheDraw) {
    const int stage = GetParam();
    sdk.released = false;
    // Twelve entries leave room for the highest number the draw gives, 10, so no draw is clamped
    // and the logged number must equal the spawned position.
    Launch(12, stage);
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        Random::InitState(seed);
        RequestNext();
    }
    // The drawn number follows this text directly, so whatever is left after the prefix can be
    // parsed. The plain review line is shorter than the prefix and is therefore not collected.
    const std::string prefix = "审核状态 随机关卡";
    std::vector<int> logged;
    for (const std::string& text : harness.log().texts()) {
        if (text.rfind(prefix, 0) == 0) logged.push_back(std::stoi(text.substr(prefix.size())));
    }
    ASSERT_EQ(recorder.spawns.size(), 301u);
    // One logged draw for each spawn lets the loop below pair them by index; with unequal sizes it
    // could read past the end.
    ASSERT_EQ(logged.size(), recorder.spawns.size());
    std::set<int> drawn;
    for (size_t i = 0; i < logged.size(); ++i) {
        EXPECT_EQ(recorder.spawns[i].stage, stage);
        EXPECT_EQ(IndexOf(recorder.spawns[i].config), logged[i]);
        drawn.insert(logged[i]);
    }
    // Neither entry 8 nor the last entry, 11, is ever drawn, not even for stages 8 and 11
    // themselves.
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 9, 10}));
    EXPECT_TRUE(recorder.animation.empty());
}

// Stages 12 and 40 lie beyond the twelve entries and are still drawn, not clamped to the last
// entry.
INSTANTIATE_TEST_SUITE_P(Stages, ReviewDrawTest, ::testing::Values(8, 11, 12, 40));

TEST_F(StagesControllerTest, ReviewDrawLogsItsDigitsRightAfterTheText) {
    sdk.released = false;
    Launch(12, 8);
    ASSERT_EQ(recorder.journal.size(), 3u);
    EXPECT_EQ(recorder.journal[0], "log 审核状态");
    // Entries are named "s" plus their position, so dropping the first character leaves the
    // digits: "s9" gives "9". This holds because the list is long enough for the draw not to be
    // clamped.
    const std::string drawnLine = "log 审核状态 随机关卡" + recorder.spawns[0].config->assetName.substr(1);
    EXPECT_EQ(recorder.journal[1], drawnLine);
    EXPECT_EQ(recorder.journal[2], "spawn 8 " + recorder.spawns[0].config->assetName);
}

TEST_F(StagesControllerTest, ReviewDrawIsClampedToAShortList) {
    sdk.released = false;
    Launch(5, 11);
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        Random::InitState(seed);
        RequestNext();
    }
    const std::string prefix = "审核状态 随机关卡";
    std::vector<int> logged;
    for (const std::string& text : harness.log().texts()) {
        if (text.rfind(prefix, 0) == 0) logged.push_back(std::stoi(text.substr(prefix.size())));
    }
    ASSERT_EQ(logged.size(), recorder.spawns.size());
    bool sawClamp = false;
    for (size_t i = 0; i < logged.size(); ++i) {
        // The log carries the number before clamping: a draw of 9 is logged as 9 but spawns entry
        // 4 of the five.
        EXPECT_EQ(IndexOf(recorder.spawns[i].config), std::min(logged[i], 4));
        sawClamp = sawClamp || logged[i] > 4;
    }
    // If no seed drew a number above 4, the loop would pass without ever reaching the clamp.
    EXPECT_TRUE(sawClamp);
}

// --- starting a stage ---

TEST_F(StagesControllerTest, StartAnnouncesTheStageWithItsOwnEntry) {
    StagesController& controller = Launch(10, 6);
    StartGameButton::RequestGameStart.Raise();
    EXPECT_TRUE(controller.stageStarted());
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(recorder.starts[0].stage, 6);
    EXPECT_EQ(recorder.starts[0].config, stages[6]);
}

struct StartedEntryCase {
    bool released;
    int count;
    int stage;
    int entry;
};

// The entry announced at the start is worked out from the stage number alone, whatever the request
// spawned.
class StartedEntryTest : public StageFixture, public ::testing::WithParamInterface<StartedEntryCase> {};

TEST_P(StartedEntryTest, StartCarriesTheClampedEntryEvenWhenTheSpawnDrewAnother) {
    const StartedEntryCase c = GetParam();
    sdk.released = c.released;
    Launch(c.count, c.stage);
    StartGameButton::RequestGameStart.Raise();
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(recorder.starts[0].stage, c.stage);
    EXPECT_EQ(IndexOf(recorder.starts[0].config), c.entry);
}

// Each of these stages is drawn when requested, so the two entries can differ. Released stage 9 of
// ten spawns one of 0 to 8 but starts with entry 9, and stage 15 starts with min(15, 9) = 9.
INSTANTIATE_TEST_SUITE_P(Stages, StartedEntryTest,
                         ::testing::Values(StartedEntryCase{true, 10, 9, 9},
                                           StartedEntryCase{true, 10, 15, 9},
                                           StartedEntryCase{false, 12, 8, 8},
                                           StartedEntryCase{false, 12, 11, 11},
                                           StartedEntryCase{false, 5, 8, 4}));

TEST_F(StagesControllerTest, WithoutAStartTheFramesRaiseNoAnimation) {
    Launch(10, 2);
    // Drops the 1.0 that the released request raised during Launch.
    recorder.Clear();
    harness.Step(30);
    EXPECT_TRUE(recorder.animation.empty());
}

TEST_F(StagesControllerTest, AfterTheStartTheTeethSinkFromOneToZeroInAboutASecondAndStop) {
    StagesController& controller = Launch(10, 2);
    recorder.Clear();
    StartGameButton::RequestGameStart.Raise();
    EXPECT_TRUE(recorder.animation.empty());  // the first step is the next frame's
    harness.Step(59);
    ASSERT_EQ(recorder.animation.size(), 59u);
    EXPECT_NEAR(recorder.animation[0], 1 - frame, 1e-5f);
    for (size_t i = 1; i < recorder.animation.size(); ++i) {
        // Compared with the previous value and not with 1 - i * frame, so rounding errors do not
        // add up over the 59 steps.
        EXPECT_NEAR(recorder.animation[i], recorder.animation[i - 1] - frame, 1e-5f);
    }
    EXPECT_GT(recorder.animation.back(), 0.0f);
    harness.Step(3);
    ASSERT_GE(recorder.animation.size(), 60u);
    ASSERT_LE(recorder.animation.size(), 61u);  // float steps may leave a crumb above 0 after 60
    // Exactly zero: the last step is cut off at 0 and does not overshoot below it.
    EXPECT_EQ(recorder.animation.back(), 0.0f);
    const size_t raised = recorder.animation.size();
    harness.Step(30);
    // Once the value has reached 0 nothing more is raised, so listeners are not called on idle
    // frames.
    EXPECT_EQ(recorder.animation.size(), raised);
    EXPECT_EQ(controller.startupAnimation(), 0.0f);
}

// --- finishing a stage ---

struct SuccessCase {
    const char* label;
    Event<>* event;
    // The value expected as the last argument of StageFinished: false when the teeth were treated,
    // true when a button passed over the stage.
    bool skipped;
};

// Holds only the addresses of static events, which the tests raise through the pointer.
const SuccessCase successCases[] = {
    {"AllTeethFixed", &TeethController::AllTeethFixed, false},
    {"SkipLevelButton", &SkipLevelButton::SkipLevelRequested, true},
    {"SkipLevelButtonDebug", &SkipLevelButtonDebug::SkipLevelRequested, true},
};

class SuccessTest : public StageFixture,
                    public ::testing::WithParamInterface<std::tuple<SuccessCase, bool>> {};

TEST_P(SuccessTest, AnnouncesWithTheOldStoreThenStoresTheNextStage) {
    const auto [c, startFirst] = GetParam();
    StagesController& controller = Launch(10, 3);
    // Both values of the flag expect the same result, so a success counts even when the stage was
    // never started.
    if (startFirst) StartGameButton::RequestGameStart.Raise();
    c.event->Raise();
    ASSERT_EQ(recorder.finishes.size(), 1u);
    EXPECT_EQ(recorder.finishes[0].stage, 3);
    EXPECT_TRUE(recorder.finishes[0].success);
    EXPECT_EQ(recorder.finishes[0].skipped, c.skipped);
    // The recorder reads the store while the event is being raised. It sees 3 there and the test
    // sees 4 afterwards, which proves that the announcement comes before the write; a listener
    // that reads "Stage" still gets the finished stage.
    EXPECT_EQ(recorder.finishes[0].storedStageDuringRaise, 3);
    EXPECT_EQ(Prefs::GetInt("Stage", -1), 4);
    EXPECT_EQ(StagesController::_currentStageId, 4);
    EXPECT_TRUE(controller.stageResolved());

    // A second success on a resolved stage must do nothing, or one stage would be counted twice
    // and stage 4 passed over.
    c.event->Raise();
    EXPECT_EQ(recorder.finishes.size(), 1u);
    EXPECT_EQ(Prefs::GetInt("Stage", -1), 4);

    recorder.Clear();
    RequestNext();
    ASSERT_EQ(recorder.spawns.size(), 1u);
    EXPECT_EQ(recorder.spawns[0].stage, 4);
    EXPECT_EQ(recorder.spawns[0].config, stages[4]);
    // The request clears both flags, which is what lets the new stage be started and finished.
    EXPECT_FALSE(controller.stageResolved());
    EXPECT_FALSE(controller.stageStarted());
}

INSTANTIATE_TEST_SUITE_P(Stages, SuccessTest,
                         ::testing::Combine(::testing::ValuesIn(successCases), ::testing::Bool()),
                         [](const auto& info) {
                             // GoogleTest allows just letters, digits and underscores in these
                             // names, so the labels must contain no spaces.
                             return std::string(std::get<0>(info.param).label) +
                                    (std::get<1>(info.param) ? "AfterStart" : "BeforeStart");
                         });

TEST_F(StagesControllerTest, SuccessAfterTheTeethSankHoldsThemInViewThenRaisesThemBackToOneAndStops) {
    StagesController& controller = Launch(10, 0);
    StartGameButton::RequestGameStart.Raise();
    // Longer than the 60 or 61 frames the sinking takes, so the value rests at 0 before the
    // success.
    harness.Step(70);
    ASSERT_EQ(controller.startupAnimation(), 0.0f);
    recorder.Clear();
    TeethController::AllTeethFixed.Raise();
    // The confetti plays over the face first.
    harness.StepSeconds(StagesController::successHoldSeconds);
    EXPECT_TRUE(recorder.animation.empty());
    EXPECT_EQ(controller.startupAnimation(), 0.0f);
    // The rise begins only after the hold and mirrors the sinking: 59 steps up from 0 stay short
    // of 1, and the 60th or 61st lands on it exactly.
    harness.Step(59);
    ASSERT_EQ(recorder.animation.size(), 59u);
    EXPECT_NEAR(recorder.animation[0], frame, 1e-5f);
    for (size_t i = 1; i < recorder.animation.size(); ++i) {
        EXPECT_NEAR(recorder.animation[i], recorder.animation[i - 1] + frame, 1e-5f);
    }
    harness.Step(3);
    ASSERT_GE(recorder.animation.size(), 60u);
    ASSERT_LE(recorder.animation.size(), 61u);
    EXPECT_EQ(recorder.animation.back(), 1.0f);
    const size_t raised = recorder.animation.size();
    harness.Step(30);
    EXPECT_EQ(recorder.animation.size(), raised);
}

TEST_F(StagesControllerTest, SuccessRightAfterTheStartTurnsTheSinkingTeethBackUp) {
    Launch(10, 0);
    StartGameButton::RequestGameStart.Raise();
    // Ten frames bring the value down to about 0.83, well before the sinking is over.
    harness.Step(10);
    const float sunk = recorder.animation.back();
    TeethController::AllTeethFixed.Raise();
    harness.StepSeconds(StagesController::successHoldSeconds);
    EXPECT_NEAR(recorder.animation.back(), sunk, 1e-5f) << "held where the success found them";
    harness.Step(1);
    // The rise starts from the held value. Had the sinking gone on during the hold, this step
    // would start from a lower one.
    EXPECT_NEAR(recorder.animation.back(), sunk + frame, 1e-5f);
}

TEST_F(StagesControllerTest, EachNewRequestReopensTheStageSoSuccessesAccumulate) {
    Launch(10, 0);
    for (int i = 0; i < 3; ++i) {
        StartGameButton::RequestGameStart.Raise();
        TeethController::AllTeethFixed.Raise();
        // Without this request the stage would stay resolved and the next round's success would be
        // ignored. The rounds finish stages 0, 1 and 2, and the last request spawns stage 3.
        RequestNext();
    }
    EXPECT_EQ(Prefs::GetInt("Stage", -1), 3);
    ASSERT_EQ(recorder.finishes.size(), 3u);
    EXPECT_EQ(recorder.finishes[2].stage, 2);
    EXPECT_EQ(recorder.spawns.back().stage, 3);
}

struct FailureCase {
    const char* label;
    Event<>* event;
};

const FailureCase failureCases[] = {
    {"Restart", &RestartButton::RestartRequested},
    {"StressLimit", &StressController::LimitReached},
};

class FailureTest : public StageFixture,
                    public ::testing::WithParamInterface<std::tuple<FailureCase, bool>> {};

TEST_P(FailureTest, AnnouncesOnceKeepsTheStoreAndReplaysTheSameStage) {
    const auto [c, startFirst] = GetParam();
    StagesController& controller = Launch(10, 5);
    if (startFirst) {
        StartGameButton::RequestGameStart.Raise();
        harness.Step(70);  // past the sinking
    }
    // Cleared after the sinking, so the later check for an empty animation covers only what
    // follows the failure.
    recorder.Clear();
    c.event->Raise();
    ASSERT_EQ(recorder.finishes.size(), 1u);
    EXPECT_EQ(recorder.finishes[0].stage, 5);
    EXPECT_FALSE(recorder.finishes[0].success);
    EXPECT_FALSE(recorder.finishes[0].skipped);
    EXPECT_TRUE(controller.stageResolved());
    // The store and the static id both stay at 5, and that is why the next request replays the
    // stage.
    EXPECT_EQ(Prefs::GetInt("Stage", -1), 5);
    EXPECT_EQ(StagesController::_currentStageId, 5);

    // Once resolved, no other finish counts: not the same failure, the other one, nor a success.
    RestartButton::RestartRequested.Raise();
    StressController::LimitReached.Raise();
    TeethController::AllTeethFixed.Raise();
    SkipLevelButton::SkipLevelRequested.Raise();
    EXPECT_EQ(recorder.finishes.size(), 1u);
    EXPECT_EQ(Prefs::GetInt("Stage", -1), 5);

    harness.Step(30);
    // Checked before the next request, because a released request raises the animation itself.
    EXPECT_TRUE(recorder.animation.empty());

    RequestNext();
    ASSERT_EQ(recorder.spawns.size(), 1u);
    EXPECT_EQ(recorder.spawns[0].stage, 5);
    EXPECT_EQ(recorder.spawns[0].config, stages[5]);
}

INSTANTIATE_TEST_SUITE_P(Stages, FailureTest,
                         ::testing::Combine(::testing::ValuesIn(failureCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) +
                                    (std::get<1>(info.param) ? "AfterStart" : "BeforeStart");
                         });

// --- the debug override ---

struct DebugCase {
    int stored;
    int debug;
    int played;
};

class DebugStageTest : public StageFixture, public ::testing::WithParamInterface<DebugCase> {};

TEST_P(DebugStageTest, OverridesThePlayedStageUnlessMinusOne) {
    const DebugCase c = GetParam();
    Prefs::SetInt("Debug_Stage", c.debug);
    Launch(10, c.stored);
    ASSERT_EQ(recorder.spawns.size(), 1u);
    EXPECT_EQ(recorder.spawns[0].stage, c.played);
    EXPECT_EQ(recorder.spawns[0].config, stages[static_cast<size_t>(c.played)]);
}

// Only -1 means no override. Zero is a real stage, so a debug value of 0 plays stage 0 even with 4
// stored.
INSTANTIATE_TEST_SUITE_P(Stages, DebugStageTest,
                         ::testing::Values(DebugCase{2, 5, 5}, DebugCase{4, 0, 0}, DebugCase{4, -1, 4},
                                           DebugCase{7, 2, 2}));

TEST_F(StagesControllerTest, DebugStageSuccessAdvancesTheStoredStageAndTheNextRequestReplaysTheDebugStage) {
    Prefs::SetInt("Debug_Stage", 5);
    Launch(10, 2);
    StartGameButton::RequestGameStart.Raise();
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(recorder.starts[0].stage, 5);
    EXPECT_EQ(recorder.starts[0].config, stages[5]);
    TeethController::AllTeethFixed.Raise();
    ASSERT_EQ(recorder.finishes.size(), 1u);
    EXPECT_EQ(recorder.finishes[0].stage, 5);
    // The advance counts from the stored 2, not from the played 5, so debugging a stage moves the
    // stored progress by just one.
    EXPECT_EQ(Prefs::GetInt("Stage", -1), 3);
    EXPECT_EQ(StagesController::_currentStageId, 3);
    RequestNext();
    ASSERT_EQ(recorder.spawns.size(), 2u);
    EXPECT_EQ(recorder.spawns[1].stage, 5);
    EXPECT_EQ(recorder.spawns[1].config, stages[5]);
}

// --- the stage named ahead of the next request ---

struct UpcomingCase {
    bool released;
    int count;
    int stored;
    int debugStage;  // -1: none
    bool success;
    int entry;  // the entry named and then spawned, or -1 when the request draws it and none is named
};

class UpcomingStageTest : public StageFixture, public ::testing::WithParamInterface<UpcomingCase> {};

TEST_P(UpcomingStageTest, AFinishedStageNamesTheEntryTheNextRequestSpawnsUnlessItIsDrawn) {
    const UpcomingCase c = GetParam();
    sdk.released = c.released;
    // For -1 the key is left unset, so these cases cover a missing override and not a stored -1.
    if (c.debugStage != -1) Prefs::SetInt("Debug_Stage", c.debugStage);
    Launch(c.count, c.stored);
    EXPECT_EQ(StagesController::UpcomingStage(), nullptr) << "named before the stage finished";
    if (c.success) {
        TeethController::AllTeethFixed.Raise();
    } else {
        StressController::LimitReached.Raise();
    }
    StageConfig* upcoming = StagesController::UpcomingStage();
    // IndexOf gives -1 for a null pointer too, as null is not in the list, so an expected -1 means
    // that no stage is named.
    EXPECT_EQ(IndexOf(upcoming), c.entry);
    RequestNext();
    ASSERT_EQ(recorder.spawns.size(), 2u);
    if (upcoming != nullptr) EXPECT_EQ(recorder.spawns[1].config, upcoming);
    EXPECT_EQ(StagesController::UpcomingStage(), nullptr) << "still named once the request is made";
}

// The entry belongs to the stage after the finish. From stored stage 3 a success moves on to 4 and
// a failure stays at 3. Under review a success at 7 leads to the drawn stage 8, while one at 8
// leads to 9, which has its own entry.
INSTANTIATE_TEST_SUITE_P(
    Stages, UpcomingStageTest,
    ::testing::Values(UpcomingCase{true, 10, 3, -1, true, 4}, UpcomingCase{true, 10, 3, -1, false, 3},
                      // Stage 9 of ten is drawn.
                      UpcomingCase{true, 10, 8, -1, true, -1}, UpcomingCase{true, 10, 9, -1, false, -1},
                      UpcomingCase{true, 10, 2, 6, true, 6},
                      // Under review stage 8 and those from 11 on are drawn; the others clamp to the list.
                      UpcomingCase{false, 10, 7, -1, true, -1}, UpcomingCase{false, 10, 8, -1, true, 9},
                      UpcomingCase{false, 5, 6, -1, false, 4}, UpcomingCase{false, 10, 10, -1, true, -1}));

TEST_F(StagesControllerTest, DebugStageIsReadAtEveryRequest) {
    Launch(10, 2);
    // Written after the first request has already played stage 2, so a value kept from creation
    // would fail here.
    Prefs::SetInt("Debug_Stage", 7);
    RequestNext();
    ASSERT_EQ(recorder.spawns.size(), 2u);
    EXPECT_EQ(recorder.spawns[1].stage, 7);
}

}  // namespace

namespace {

struct OutOfRangeCase {
    int stored;
    int played;
};

class StoredStageOutOfRangeTest : public StageFixture, public ::testing::WithParamInterface<OutOfRangeCase> {};

// A stored number the game cannot use (edited, or written by a broken build) is brought into range,
// so that the stage shown, the next stage and the statistics' level never wrap around.
TEST_P(StoredStageOutOfRangeTest, IsPlayedAsTheNearestUsableOneAndAdvancesFromThere) {
    const OutOfRangeCase c = GetParam();
    Launch(10, c.stored);
    ASSERT_EQ(recorder.spawns.size(), 1u);
    EXPECT_EQ(recorder.spawns[0].stage, c.played);
    StartGameButton::RequestGameStart.Raise();
    TeethController::AllTeethFixed.Raise();
    ASSERT_EQ(recorder.finishes.size(), 1u);
    EXPECT_EQ(recorder.finishes[0].stage, c.played);
    EXPECT_EQ(Prefs::GetInt("Stage"), c.played + 1);
    RequestNext();
    // In the top case this is maxStageNumber + 1, so the limit applies to the number read at
    // launch and does not pull back the stage reached by the success.
    EXPECT_EQ(recorder.spawns.back().stage, c.played + 1);
}

// The smallest int is written as a subtraction because 2147483648 does not fit in an int before
// the minus sign is applied.
INSTANTIATE_TEST_SUITE_P(Stored, StoredStageOutOfRangeTest,
                         ::testing::Values(OutOfRangeCase{2147483647, StagesController::maxStageNumber},
                                           OutOfRangeCase{-5, 0}, OutOfRangeCase{-2147483647 - 1, 0}));

}  // namespace
