/*
 * Runs the whole ToolsController with nine registered tools and checks what it raises as stages
 * change and the finger goes down and up. A stage change starts a swap of half a second that hides
 * the old tool, shows the new one and then unlocks the movers. A held finger activates the current
 * tool, at once or after a timer, which switches on its contact volume; contacts then make the
 * Tool raise Working. The fixture records the activation, progress and working events in three
 * lists that tests compare whole, so order and repeats count.
 */
#include <cmath>

#include "ToolsFixture.h"
#include "flow/StagesController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/Prefs.h"
#include "teeth/TeethController.h"

namespace {

// Tests build the controller themselves through CreateController, after changing whatever
// templates, preferences or records they need, and clear the lists before the part they measure.
class ToolsControllerTest : public ToolsFixture {
protected:
    void SetUp() override {
        // The position of a path in the list gives the issue number of its tool, counted from 1.
        for (size_t i = 0; i < ToolsController::toolPaths.size(); ++i)
            RegisterStandInTool(ToolsController::toolPaths[i], static_cast<int>(i) + 1);
        subscriptions.push_back(
            ToolsController::Activated.Subscribe([this](bool v) { activated.push_back(v); }));
        subscriptions.push_back(
            ToolsController::ActivationProgressChanged.Subscribe([this](float p) { progress.push_back(p); }));
        subscriptions.push_back(Tool::Working.Subscribe([this](bool w) { working.push_back(w); }));
    }

    void CreateController() {
        ConstructionScope construction(scene);
        controller = &scene.CreateGameObject("Tools").AddComponent<ToolsController>();
    }

    static void ChangeStage(Issue current, Issue previous = Issue::None) {
        TeethController::CleaningStageChanged.Raise(current, previous, 1);
    }

    // Changes the stage and lets the swap finish, forgetting what was raised so far.
    void ChangeStageAndSettle(Issue current) {
        // A swap lasts half a second and raises a progress of 0 when it begins; Forget drops that,
        // so lists start empty. The assertion only leaves this helper, not the calling test.
        ChangeStage(current);
        harness.StepSeconds(0.5f);
        ASSERT_FALSE(controller->isSwaping());
        Forget();
    }

    void Forget() {
        activated.clear();
        progress.clear();
        working.clear();
    }

    // The default point is the middle of the screen, clear of the side bands that would turn the
    // tool by themselves.
    void Press(Vector2 at = {500, 1000}) {
        harness.input().Press(at);
        harness.Step();
    }
    void Release() {
        harness.input().Release();
        harness.Step();
    }

    // Movers are packed from index 0 while toolObjects keeps an empty slot there, hence the minus
    // one. Issue number 0 must not be passed, since its index would wrap round.
    ToolMover& Mover(Issue issue) { return *controller->toolMovers()[static_cast<size_t>(issue) - 1]; }
    Tool& ToolOf(Issue issue) {
        // The argument includes inactive objects, because tools not in use are hidden.
        return *controller->toolObjects[static_cast<size_t>(issue)]->GetComponentInChildren<Tool>(true);
    }
    // Created at the first touch and then reused, so repeated touches come from one and the same
    // collider.
    GameObject& Touched() {
        if (other == nullptr) {
            ConstructionScope construction(scene);
            other = &scene.CreateGameObject("Plaque");
            other->AddComponent<SphereCollider>();
        }
        return *other;
    }
    // Calls the contact handler directly, bypassing physics, so that a test decides exactly in
    // which frame a contact arrives.
    void Touch(Issue issue) { ToolOf(issue).OnTriggerStay(*Touched().GetComponent<Collider>()); }

    ToolsController* controller = nullptr;
    GameObject* other = nullptr;
    std::vector<bool> activated;
    std::vector<float> progress;
    std::vector<bool> working;
    std::vector<Subscription> subscriptions;
};

TEST_F(ToolsControllerTest, LoadsTheNineTemplatesAsHiddenChildrenIndexedByIssue) {
    CreateController();
    ASSERT_EQ(controller->toolObjects.size(), 10u);
    EXPECT_EQ(controller->toolObjects[0], nullptr);
    ASSERT_EQ(controller->toolMovers().size(), 9u);
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        GameObject* tool = controller->toolObjects[static_cast<size_t>(n)];
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->name, std::string(ToolsController::toolPaths[static_cast<size_t>(n) - 1]));
        EXPECT_EQ(tool->transform().parent(), &controller->transform());
        EXPECT_FALSE(tool->activeSelf());
        EXPECT_EQ(Mover(static_cast<Issue>(n)).fixedIssue, static_cast<Issue>(n));
    }
}

TEST_F(ToolsControllerTest, MissingTemplateLeavesAnEmptySlotWithoutShiftingTheOtherMovers) {
    // Takes back the templates from SetUp, then registers them again except index 2, the tool of
    // issue 3.
    Resources::Clear();
    for (size_t i = 0; i < ToolsController::toolPaths.size(); ++i)
        if (i != 2) RegisterStandInTool(ToolsController::toolPaths[i], static_cast<int>(i) + 1);
    CreateController();
    EXPECT_TRUE(harness.log().Contains("tool template not found: Pivot_Extractor"));
    EXPECT_EQ(controller->toolObjects[3], nullptr);
    EXPECT_EQ(controller->toolMovers()[2], nullptr);
    // Issue 4 is still found at index 3: the gap is kept as a null entry, so lookups by issue
    // number stay right.
    EXPECT_EQ(Mover(Issue::GoldenGrill).fixedIssue, Issue::GoldenGrill);

    ChangeStage(Issue::Decay);
    EXPECT_EQ(controller->currentToolConfig(), nullptr);
    // A swap to an issue without a tool still runs its course and ends, instead of leaving the
    // controller swapping.
    harness.StepSeconds(0.5f);
    EXPECT_FALSE(controller->isSwaping());
}

TEST_F(ToolsControllerTest, DefaultTouchActivatesInItsFirstFrameWithoutProgress) {
    CreateController();
    ChangeStageAndSettle(Issue::Plaque);
    Tool& tool = ToolOf(Issue::Plaque);
    EXPECT_FALSE(tool.contactVolume()->enabled());

    Press();
    // The record has an activation time of one second, but without the ShowActivationCircle
    // preference it does not delay the tool.
    EXPECT_EQ(activated, std::vector<bool>{true});
    EXPECT_TRUE(progress.empty());
    EXPECT_TRUE(tool.contactVolume()->enabled());
    EXPECT_FLOAT_EQ(tool.contactVolume()->radius(), 0.075f);
    harness.Step(5);
    EXPECT_EQ(activated, std::vector<bool>{true});

    Release();
    EXPECT_EQ(activated, (std::vector<bool>{true, false}));
    // The release frame reports 0 because the record has an activation time, even though no
    // filling was ever shown.
    EXPECT_EQ(progress, std::vector<float>{0});
    EXPECT_FALSE(tool.contactVolume()->enabled());
}

TEST_F(ToolsControllerTest, ProgressEventsWhileTheFingerIsUpOnlyForTimedTools) {
    struct Case {
        float activationTime;
        size_t eventsOverThreeFrames;
    };
    for (const Case c : {Case{1, 3}, Case{0.5f, 3}, Case{0, 0}}) {
        SCOPED_TRACE(c.activationTime);
        ConfigOf(Issue::Plaque).toolActivationTime = c.activationTime;
        // The controller is built once, after the first time is set; later cases change the record
        // under it, and the new time counts from the next stage change.
        if (controller == nullptr) CreateController();
        ChangeStageAndSettle(Issue::Plaque);
        harness.Step(3);
        EXPECT_EQ(progress.size(), c.eventsOverThreeFrames);
        for (float p : progress) EXPECT_EQ(p, 0);
    }
}

TEST_F(ToolsControllerTest, TimedActivationFillsOverTheActivationTimeAndResetsAtOnceOnRelease) {
    Prefs::SetInt("ShowActivationCircle", 1);
    CreateController();
    ChangeStageAndSettle(Issue::Plaque);

    Press();
    // Press has already run one frame, so one frame less makes exactly half a second, which is
    // half of the record's one second.
    harness.StepSeconds(0.5f - frame);
    EXPECT_NEAR(controller->activationTimer(), 0.5f, 1e-4f);
    EXPECT_NEAR(progress.back(), 0.5f, 1e-4f);
    EXPECT_TRUE(activated.empty());

    Release();
    EXPECT_EQ(progress.back(), 0);
    EXPECT_EQ(controller->activationTimer(), 0);

    Press();
    // This runs one frame past the full second: progress stops at 1 and the activation is raised a
    // single time.
    harness.StepSeconds(1.0f);
    EXPECT_EQ(progress.back(), 1);
    EXPECT_EQ(activated, std::vector<bool>{true});
}

TEST_F(ToolsControllerTest, ZeroActivationTimeActivatesAtOnceEvenWithTheCircleShown) {
    Prefs::SetInt("ShowActivationCircle", 1);
    ConfigOf(Issue::Plaque).toolActivationTime = 0;
    CreateController();
    ChangeStageAndSettle(Issue::Plaque);
    Press();
    EXPECT_EQ(activated, std::vector<bool>{true});
    Release();
    harness.Step(3);
    EXPECT_EQ(activated, (std::vector<bool>{true, false}));
    EXPECT_TRUE(progress.empty());
}

TEST_F(ToolsControllerTest, SwapSlidesOutAndBackShowingTheNewToolInTheSecondHalf) {
    CreateController();
    ChangeStageAndSettle(Issue::Plaque);
    GameObject* drill = controller->toolObjects[1];
    GameObject* filler = controller->toolObjects[2];
    ASSERT_TRUE(drill->activeSelf());

    ChangeStage(Issue::Caries, Issue::Plaque);
    // The change itself reports a progress of 0, before any frame has run.
    EXPECT_EQ(progress, std::vector<float>{0});
    EXPECT_FALSE(Mover(Issue::Caries).canMove());
    for (int f = 1; f <= 30; ++f) {
        harness.Step();
        // The timer falls from 1 to 0 in 30 frames and the offset follows half a sine wave. After
        // 5 frames it is 1 - 10 / 60 = 0.833, whose sine is 0.5, so the tools stand at x 1.5 and z
        // -1.5; the furthest point, 3, comes halfway, where the tools change places.
        const float timer = std::max(0.0f, 1 - f * frame * 2);
        const float s = std::sin(3.14159274f * timer);
        SCOPED_TRACE(f);
        EXPECT_NEAR(controller->transform().localPosition().x, 3 * s, 1e-3f);
        EXPECT_NEAR(controller->transform().localPosition().z, -3 * s, 1e-3f);
        if (f == 15) continue;  // exactly halfway: either side of the border by rounding
        EXPECT_EQ(drill->activeSelf(), timer > 0.5f);
        EXPECT_EQ(filler->activeSelf(), timer < 0.5f);
    }
    EXPECT_FALSE(controller->isSwaping());
    for (ToolMover* mover : controller->toolMovers()) EXPECT_TRUE(mover->canMove());
}

TEST_F(ToolsControllerTest, HoldingTheFingerThroughAChangeReactivatesTheNewToolAtTheSwapEnd) {
    CreateController();
    ChangeStageAndSettle(Issue::Plaque);
    Press();
    ASSERT_EQ(activated, std::vector<bool>{true});
    activated.clear();

    ChangeStage(Issue::Caries, Issue::Plaque);
    harness.StepSeconds(0.5f - frame);
    // The change raises no deactivation, and the held finger does nothing until the last of the 30
    // frames, which the next step runs.
    EXPECT_TRUE(activated.empty());
    harness.Step();
    EXPECT_EQ(activated, std::vector<bool>{true});
    EXPECT_TRUE(ToolOf(Issue::Caries).contactVolume()->enabled());
}

TEST_F(ToolsControllerTest, FirstToolStartsAtTheCentreAndTheNextAtTheOldToolsPosition) {
    CreateController();
    ChangeStageAndSettle(Issue::Plaque);
    EXPECT_EQ(Mover(Issue::Plaque).GetCurrentLogicPosition(), Vector2(0, 0));

    Press({500, 1000});
    // Dragging left and up gives a positive x and y, because the yaw goes against the finger and
    // the height goes with it.
    harness.input().Move({400, 1200});
    harness.Step();
    Release();
    // Lets the glide run out, so that the position read next is the one the controller will save.
    harness.StepSeconds(1);
    const Vector2 left = Mover(Issue::Plaque).GetCurrentLogicPosition();
    ASSERT_GT(left.x, 0);
    ASSERT_GT(left.y, 0);

    ChangeStage(Issue::Caries, Issue::Plaque);
    EXPECT_EQ(controller->savedPosition(), left);
    harness.StepSeconds(0.5f);
    EXPECT_EQ(Mover(Issue::Caries).GetCurrentLogicPosition(), left);
    EXPECT_EQ(controller->toolObjects[2]->transform().localPosition(),
              controller->toolObjects[1]->transform().localPosition());
}

TEST_F(ToolsControllerTest, ChangeToNoneHidesEveryToolAndStopsActivation) {
    CreateController();
    ChangeStageAndSettle(Issue::Plaque);
    Press();
    ChangeStage(Issue::None, Issue::Plaque);
    EXPECT_EQ(controller->currentToolConfig(), nullptr);
    EXPECT_EQ(controller->currentToolObject(), nullptr);
    // Halfway through the swap the old tool is hidden, and with no issue there is no new one to
    // show.
    harness.StepSeconds(0.25f);
    for (size_t i = 1; i < controller->toolObjects.size(); ++i)
        EXPECT_FALSE(controller->toolObjects[i]->activeSelf());
    harness.StepSeconds(0.25f);
    Forget();
    Release();
    harness.Step(3);
    EXPECT_TRUE(activated.empty());
    EXPECT_TRUE(progress.empty());
    // The release raised nothing because there is no current tool to act on, and the flag keeps
    // the value it got from the press.
    EXPECT_TRUE(controller->isToolActivated());
}

TEST_F(ToolsControllerTest, StageFinishLocksEveryMoverUntilTheNextSwapEnds) {
    CreateController();
    ChangeStageAndSettle(Issue::Plaque);
    StagesController::StageFinished.Raise(0, false, false);
    for (ToolMover* mover : controller->toolMovers()) EXPECT_FALSE(mover->canMove());
    // The lock set by the finish survives until this swap ends; the swap is what unlocks the
    // movers, including those of tools not in use.
    ChangeStageAndSettle(Issue::Plaque);
    for (ToolMover* mover : controller->toolMovers()) EXPECT_TRUE(mover->canMove());
}

// One way for a stage to end. The two flags are passed on to StageFinished in this order, and the
// name becomes the suffix of the test, so it must be unique and made of letters and digits.
struct FinishCase {
    const char* name;
    bool success;
    bool skipped;
};

class ToolsAfterFinishTest : public ToolsControllerTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(ToolsAfterFinishTest, FinishedStageSwitchesTheToolOffUntilTheNextStageStarts) {
    CreateController();
    ChangeStageAndSettle(Issue::Plaque);
    Tool& tool = ToolOf(Issue::Plaque);
    {
        // A real collider on the tool keeps the contact going for as long as the volume is on, so
        // Working would come back if the tool were activated again too early.
        ConstructionScope construction(scene);
        GameObject& spot = scene.CreateGameObject("Spot");
        spot.transform().SetPosition(tool.transform().position());
        spot.AddComponent<SphereCollider>().SetRadius(0.2f);
    }
    Press();
    harness.Step(3);
    ASSERT_EQ(working, std::vector<bool>{true});
    Forget();

    // The finger stays on the teeth through the finish, then taps about the finished screen.
    StagesController::StageFinished.Raise(0, GetParam().success, GetParam().skipped);
    // Both switch off inside the event, before another frame runs.
    EXPECT_EQ(activated, std::vector<bool>{false});
    EXPECT_EQ(working, std::vector<bool>{false});
    EXPECT_FALSE(tool.contactVolume()->enabled());
    harness.Step(30);
    Release();
    // A fresh press on the finished screen must not activate the tool either.
    Press();
    harness.Step(30);
    // The next stage is built with the finger down, and its tool swapped in.
    ChangeStage(Issue::Plaque);
    // Twice the length of a swap. Within a stage a held finger would activate the new tool at the
    // swap's end, but after a finish it has to wait for StageStarted.
    harness.StepSeconds(1.0f);
    EXPECT_EQ(activated, std::vector<bool>{false});
    EXPECT_EQ(working, std::vector<bool>{false});
    EXPECT_FALSE(tool.contactVolume()->enabled());
    EXPECT_FALSE(controller->isToolActivated());

    StagesController::StageStarted.Raise(1, nullptr);
    // The finger has been down since the last press, so the start of the stage is enough to
    // activate the tool, and the contact then starts Working again.
    harness.Step(3);
    EXPECT_EQ(activated, (std::vector<bool>{false, true}));
    EXPECT_EQ(working, (std::vector<bool>{false, true}));
}

INSTANTIATE_TEST_SUITE_P(Finishes, ToolsAfterFinishTest,
                         ::testing::Values(FinishCase{"Lost", false, false}, FinishCase{"Won", true, false},
                                           FinishCase{"Skipped", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolsControllerTest, OneContactKeepsTheToolWorkingForATenthOfASecond) {
    CreateController();
    ChangeStageAndSettle(Issue::Plaque);
    Press();
    Touch(Issue::Plaque);
    EXPECT_EQ(working, std::vector<bool>{true});
    EXPECT_TRUE(ToolOf(Issue::Plaque).working());
    harness.Step(5);  // 5/60 s < 0.1 s
    EXPECT_EQ(working, std::vector<bool>{true});
    // Seven frames make 0.117 s. Six would be exactly 0.1 s, where rounding could decide the
    // result either way.
    harness.Step(2);
    EXPECT_EQ(working, (std::vector<bool>{true, false}));
}

TEST_F(ToolsControllerTest, LiftingTheFingerEndsWorkingInThatFrame) {
    CreateController();
    ChangeStageAndSettle(Issue::Plaque);
    Press();
    Touch(Issue::Plaque);
    harness.input().Release();
    // A contact that arrives after the finger is up, but before the frame runs, must not keep the
    // tool working for another tenth of a second.
    Touch(Issue::Plaque);
    harness.Step();
    EXPECT_EQ(working, (std::vector<bool>{true, false}));
}

TEST_F(ToolsControllerTest, RadiusGrowsWhileWorkingAndResetsOnlyAtTheNextActivationChange) {
    CreateController();
    ChangeStageAndSettle(Issue::Plaque);
    Press();
    CapsuleCollider& volume = *ToolOf(Issue::Plaque).contactVolume();
    float expected = 0.075f;
    for (int f = 0; f < 20; ++f) {
        // Touching in each frame keeps Working from lapsing, so the radius grows without a break.
        Touch(Issue::Plaque);
        harness.Step();
        // The radius moves towards 0.15 by 0.33 / 60 of the remaining distance a frame: first from
        // 0.075 to about 0.0754, and after 20 frames to about 0.083.
        expected += (0.15f - expected) * frame * 0.33f;
    }
    EXPECT_NEAR(volume.radius(), expected, 1e-5f);
    EXPECT_GT(volume.radius(), 0.076f);

    // Longer than the tenth of a second a contact lasts, so Working has ended and the radius
    // should have stopped growing.
    harness.StepSeconds(0.2f);
    ASSERT_FALSE(ToolOf(Issue::Plaque).working());
    const float whenWorkingEnded = volume.radius();
    harness.StepSeconds(0.5f);
    EXPECT_EQ(volume.radius(), whenWorkingEnded);
    // Lifting the finger changes the activation, and that is what brings back the starting radius.
    Release();
    EXPECT_FLOAT_EQ(volume.radius(), 0.075f);
}

TEST_F(ToolsControllerTest, ToolStaysAtItsParentsOrigin) {
    CreateController();
    ChangeStageAndSettle(Issue::Plaque);
    Transform& model = ToolOf(Issue::Plaque).transform();
    // A pose set from outside lasts only until the next frame, when the tool puts itself back.
    model.SetLocalPosition({1, 2, 3});
    model.SetLocalEulerAngles({0, 30, 0});
    harness.Step();
    EXPECT_EQ(model.localPosition(), Vector3::zero);
    EXPECT_EQ(model.localRotation(), Quaternion::identity);
}

// Unlike the tests that use Touch, this one lets physics find the contact, and so checks that
// switching the volume on and off is enough to start and end Working.
TEST_F(ToolsControllerTest, ActivatedContactVolumeStartsWorkingOnARealOverlap) {
    CreateController();
    ChangeStageAndSettle(Issue::Plaque);
    Tool& tool = ToolOf(Issue::Plaque);
    {
        ConstructionScope construction(scene);
        GameObject& spot = scene.CreateGameObject("Spot");
        spot.transform().SetPosition(tool.transform().position());
        spot.AddComponent<SphereCollider>().SetRadius(0.2f);
    }
    harness.Step(3);
    EXPECT_TRUE(working.empty());  // the volume is off until the finger is down
    Press();
    harness.Step(3);
    EXPECT_EQ(working, std::vector<bool>{true});
    Release();
    EXPECT_EQ(working, (std::vector<bool>{true, false}));
}

}  // namespace
