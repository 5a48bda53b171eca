/*
 * Puts the start and restart buttons, two labels and the touch blocker on a bare canvas and checks
 * how they react to the static stage events. The tests raise those events themselves instead of
 * running a stage, then read the component's state, stepping frames only where time or input is
 * involved. Taps go through simulated input at a screen position, so whatever covers a widget can
 * take them. Every widget sits at the same centre, which the tests must allow for when they create
 * more than one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "flow/BonusLevelLabel.h"
#include "flow/ContinueButton.h"
#include "flow/CurrentStageLabel.h"
#include "flow/RestartButton.h"
#include "flow/StageFinishedWindow.h"
#include "flow/StagesController.h"
#include "flow/StartGameButton.h"
#include "flow/TouchBlock.h"
#include "game/StageConfig.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"
#include "support/GameHarness.h"

namespace {

constexpr float frame = GameHarness::frameTime;

class StageButtonsTest : public ::testing::Test {
protected:
    // A hittable square centred on the canvas.
    GameObject& Widget(const char* name, float size = 200) {
        GameObject& object = scene.CreateGameObject(name, &canvasObject.transform());
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.sizeDelta = {size, size};
        object.AddComponent<Image>();
        return object;
    }

    // Aims at the target's screen position instead of calling Click, so a disabled button or a
    // covering object can stop the tap. The two frames afterwards give the input time to be
    // delivered before a test checks the result.
    void Tap(GameObject& target) {
        harness.input().Press(UiQuery::ScreenCenter(*target.GetComponent<RectTransform>()));
        harness.input().Release();
        harness.Step(2);
    }

    GameObject& Label(const char* name) {
        GameObject& object = scene.CreateGameObject(name, &canvasObject.transform());
        object.AddComponent<RectTransform>();
        object.AddComponent<Text>();
        return object;
    }

    // Left with its defaults, so it serves as the ordinary, non-bonus stage wherever an event
    // needs a config.
    StageConfig stage;
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    // Declared last and so destroyed first: handlers are disconnected before the scene and harness
    // go.
    std::vector<Subscription> subscriptions;
};

// --- start and restart ---

TEST_F(StageButtonsTest, TapOnEachButtonRaisesItsRequest) {
    // Holds a function that adds the component, since the two buttons are different types, and a
    // pointer to the static event each must raise.
    struct Case {
        const char* name;
        std::function<void(GameObject&)> add;
        Event<>* request;
    };
    const Case cases[] = {
        {"StartGameButton", [](GameObject& o) { o.AddComponent<StartGameButton>(); },
         &StartGameButton::RequestGameStart},
        {"RestartButton", [](GameObject& o) { o.AddComponent<RestartButton>(); },
         &RestartButton::RestartRequested},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = Widget(c.name);
        object.AddComponent<Button>();
        c.add(object);
        int raised = 0;
        // Lives for one iteration, like the counter its handler refers to, and is released before
        // that counter.
        Subscription counter = c.request->Subscribe([&raised] { ++raised; });
        Tap(object);
        EXPECT_EQ(raised, 1);
        // The next widget lies at the same spot, so this one is switched off to keep it from
        // taking the tap.
        object.SetActive(false);
    }
}

TEST_F(StageButtonsTest, StartButtonGoesDeadAtTheStartAndComesBackAfterItsCountdown) {
    GameObject& object = Widget("start");
    Button& button = object.AddComponent<Button>();
    StartGameButton& start = object.AddComponent<StartGameButton>();
    int requests = 0;
    subscriptions.push_back(StartGameButton::RequestGameStart.Subscribe([&requests] { ++requests; }));

    // Starting a stage disables the button at once; the tap after it confirms that the input is
    // refused too.
    StagesController::StageStarted.Raise(0, &stage);
    EXPECT_FALSE(button.interactable);
    Tap(object);
    EXPECT_EQ(requests, 0);

    // The first countdown is a tenth of a second, every later one a full second.
    const float countdowns[] = {0.1f, 1.0f, 1.0f};
    for (float countdown : countdowns) {
        SCOPED_TRACE(countdown);
        // The previous pass left the button enabled, so each pass starts a stage to disable it
        // again before the next-stage request begins the countdown.
        StagesController::StageStarted.Raise(0, &stage);
        ContinueButton::RequestNextStage.Raise();
        EXPECT_TRUE(start.counting);
        // Rounded because the float division may fall just short of a whole number. At 60 frames a
        // second, 0.1 s gives 6 frames: the button must still be dead after 5 and back after 7,
        // which leaves a frame of tolerance on either side.
        const int frames = static_cast<int>(std::lround(countdown / frame));
        harness.Step(frames - 1);
        EXPECT_FALSE(button.interactable);
        harness.Step(2);
        EXPECT_TRUE(button.interactable);
        EXPECT_FALSE(start.counting);
    }
    // A total of exactly one shows that the button really works again and that no countdown raised
    // a request by itself.
    Tap(object);
    EXPECT_EQ(requests, 1);
}

// --- labels ---

TEST_F(StageButtonsTest, StageLabelShowsTheRequestedStageCountedFromOne) {
    Text& text = *Label("label").AddComponent<CurrentStageLabel>().GetComponent<Text>();
    const std::pair<int, const char*> cases[] = {{0, "关卡 1"}, {9, "关卡 10"}, {41, "关卡 42"}};
    for (const auto& [number, shown] : cases) {
        // Stage numbers in the event count from zero, so 41 is shown as 42. No frame is stepped:
        // the text must change during the event.
        StagesController::RequestStageSpawn.Raise(number, &stage);
        EXPECT_EQ(text.text(), shown);
    }
}

TEST_F(StageButtonsTest, BonusLabelIsHiddenAtCreationAndShownOnlyOnBonusStages) {
    GameObject& object = Label("bonus");
    Image* ribbon = nullptr;
    {
        // The ribbon is set before the label wakes, as the scene builds it.
        ConstructionScope construction(scene);
        ribbon = &object.AddComponent<Image>();
        object.AddComponent<BonusLevelLabel>().background = ribbon;
    }
    Text& text = *object.GetComponent<Text>();
    EXPECT_FALSE(text.enabled());
    EXPECT_FALSE(ribbon->enabled());
    StageConfig bonus;
    bonus.bonusLevel = true;
    // The repeated bonus stage catches a label that merely toggles, and the last entry checks that
    // it returns after an ordinary stage has hidden it.
    const std::pair<StageConfig*, bool> requests[] = {
        {&bonus, true}, {&bonus, true}, {&stage, false}, {&bonus, true}};
    for (const auto& [config, shown] : requests) {
        StagesController::RequestStageSpawn.Raise(0, config);
        EXPECT_EQ(text.enabled(), shown);
        EXPECT_EQ(ribbon->enabled(), shown);
    }
}

TEST_F(StageButtonsTest,
       BonusLabelKeepsItsShrunkScaleAtTheRequestThenPulsesForTwoSecondsFromTheStartAndShrinks) {
    GameObject& object = Label("bonus");
    object.AddComponent<BonusLevelLabel>();
    Transform& t = object.transform();
    StageConfig bonus;
    bonus.bonusLevel = true;

    harness.StepSeconds(3);  // two seconds of pulse from creation, then a second of shrinking
    const float shrunk = t.localScale().x;
    EXPECT_LT(shrunk, 0.01f);
    // A request must not restart the pulse; only the start of the stage does. Until then the scale
    // may stay or shrink further, but not grow.
    StagesController::RequestStageSpawn.Raise(0, &bonus);
    harness.Step();
    EXPECT_LE(t.localScale().x, shrunk);

    StagesController::StageStarted.Raise(0, &bonus);
    EXPECT_EQ(t.localScale(), Vector3::one);
    float peak = 0;
    // At 60 frames a second two seconds are 120 frames. Stopping at 118 keeps accumulated rounding
    // from ending the pulse inside the loop.
    for (int i = 1; i <= 118; ++i) {
        harness.Step();
        // The absolute value keeps the scale between 1 and 1.1, so it never dips below normal
        // size. The first peak comes where 6t reaches a quarter turn, at about 0.26 s.
        const float expected = 1 + std::fabs(std::sin(i * frame * 6) * 0.1f);
        ASSERT_NEAR(t.localScale().x, expected, 1e-4f) << "frame " << i;
        EXPECT_EQ(t.localScale().y, t.localScale().x);
        EXPECT_EQ(t.localScale().z, t.localScale().x);
        peak = std::max(peak, t.localScale().x);
    }
    EXPECT_GT(peak, 1.099f);

    harness.Step(4);  // past the two seconds
    for (int i = 0; i < 10; ++i) {
        const float before = t.localScale().x;
        harness.Step();
        // Each frame removes the share 8 * frame of what is left, about 13% at 60 frames a second,
        // so the scale decays toward zero without going negative.
        EXPECT_NEAR(t.localScale().x, before * (1 - frame * 8), 1e-5f);
    }
    harness.StepSeconds(1);
    EXPECT_LT(t.localScale().x, 0.01f);
}

// --- touch blocker ---

TEST_F(StageButtonsTest, TouchBlockerCoversTheScreenFromTheFinishUntilTheFinishWindowShows) {
    GameObject& below = Widget("below");
    int clicks = 0;
    subscriptions.push_back(below.AddComponent<Button>().onClick.Subscribe([&clicks] { ++clicks; }));
    // Far larger than the 200-unit button and created after it, so it lies over the point that Tap
    // aims at.
    GameObject& blocker = Widget("blocker", 4000);
    CanvasGroup& group = blocker.AddComponent<CanvasGroup>();
    blocker.AddComponent<TouchBlock>();

    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(group.interactable);
    EXPECT_FALSE(group.blocksRaycasts);
    Tap(below);
    EXPECT_EQ(clicks, 1);

    // Raised with success false: the blocker has to cover the screen after a failed stage as well.
    StagesController::StageFinished.Raise(0, false, false);
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.interactable);
    EXPECT_TRUE(group.blocksRaycasts);
    Tap(below);
    EXPECT_EQ(clicks, 1);

    StageFinishedWindow::BecameActive.Raise();
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(group.blocksRaycasts);
    // The count goes from 1 to 2, so the tap made while blocked was dropped and not delivered
    // late.
    Tap(below);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
