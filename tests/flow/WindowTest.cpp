/*
 * Tests how Window opens, closes, fades its CanvasGroup and raises its events. The fixture counts
 * Opened and Closed over all windows made by MakeWindow, and tests step the harness frame by frame
 * to compare alpha and input flags with a fade of 3 alpha per second, or 0.05 a frame. Further
 * cases cover the HUD_Hidden preference, which hides windows without stopping their state or
 * events, the stage events that drive the menu and gameplay windows, and the names written to the
 * event trace.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "flow/GameplayWindow.h"
#include "flow/MainMenuWindow.h"
#include "flow/StagesController.h"
#include "flow/Window.h"
#include "game/StageConfig.h"
#include "platform/events/EventTrace.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "support/GameHarness.h"

namespace {

class WindowTest : public ::testing::Test {
protected:
    // A window as the scenes author it: its canvas group first, then the window.
    Window& MakeWindow(const char* name = "window") {
        GameObject& object = scene.CreateGameObject(name);
        object.AddComponent<CanvasGroup>();
        Window& window = object.AddComponent<Window>();
        subscriptions.push_back(window.Opened.Subscribe([this] { ++opened; }));
        subscriptions.push_back(window.Closed.Subscribe([this] { ++closed; }));
        return window;
    }

    // These three helpers dereference canvasGroup(), so they need a window that has one.
    static float Alpha(const Window& window) { return window.canvasGroup()->alpha; }
    static bool Interactive(const Window& window) { return window.canvasGroup()->interactable; }
    static bool Blocking(const Window& window) { return window.canvasGroup()->blocksRaycasts; }

    // Declared before the window: MakeWindow fills them while the fixture is being built.
    int opened = 0;
    int closed = 0;
    std::vector<Subscription> subscriptions;
    // Members are built in this order: the harness supplies the scene, and the scene holds the
    // window. On the way out the subscriptions outlive the harness.
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    Window& window = MakeWindow();
};

TEST_F(WindowTest, DelayedOpenStaysTransparentAndDeadForTheDelayThenFadesAndRaisesOpenedOnTheFullFrame) {
    window.CloseInstantly();
    // CloseInstantly raises Closed as well, and that raise is not part of what is measured.
    closed = 0;
    window.Open(2);
    EXPECT_TRUE(window.IsOpened());
    EXPECT_EQ(opened, 0);

    struct FrameState {
        float alpha;
        bool interactive;
        bool blocking;
        int opened;
    };
    std::vector<FrameState> frames;
    for (int i = 0; i < 160; ++i) {
        harness.Step();
        frames.push_back({Alpha(window), Interactive(window), Blocking(window), opened});
    }

    // The position starts at -6 and gains 0.05 a frame, so after 119 frames it is still -0.05.
    // Frame 120 lands on 0, where rounding could tip it either way, and is left out.
    for (int i = 0; i < 119; ++i) {  // the 2 s of delay
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i].alpha, 0.0f);
        EXPECT_FALSE(frames[i].interactive);
        EXPECT_FALSE(frames[i].blocking);
        EXPECT_EQ(frames[i].opened, 0);
    }
    int firstVisible = -1;
    int firstFull = -1;
    for (int i = 0; i < 160; ++i) {
        if (firstVisible < 0 && frames[i].alpha > 0) firstVisible = i;
        if (firstFull < 0 && frames[i].alpha == 1.0f) firstFull = i;
    }
    ASSERT_GE(firstFull, 0);
    // Alpha goes from 0.05 to 1 in 20 frames, counting both ends. The tolerance of one frame
    // absorbs rounding in the summed frame times.
    EXPECT_NEAR(firstFull - firstVisible + 1, 20, 1);  // a third of a second of fade
    EXPECT_EQ(frames[firstFull - 1].opened, 0);
    EXPECT_FALSE(frames[firstFull - 1].interactive);
    EXPECT_EQ(frames[firstFull].opened, 1);
    EXPECT_TRUE(frames[firstFull].interactive);
    EXPECT_TRUE(frames[firstFull].blocking);
    EXPECT_EQ(frames.back().opened, 1);
    // The fade position runs on past full while the window stays open.
    EXPECT_NEAR(window.animationTimer(), -6 + 160 * 3 * GameHarness::frameTime, 1e-3f);
    EXPECT_EQ(closed, 0);
}

TEST_F(WindowTest, EachOperationSetsInteractivityRaisesItsEventAndFadesAtThreeAlphaPerSecond) {
    struct Case {
        const char* name;
        bool startOpen;
        std::function<void(Window&)> operation;
        bool isOpened;
        bool interactive;
        int openedRaises;
        int closedRaises;
        int frames;
        float alpha;
    };
    // Frame counts keep clear of the turning points: 21 frames are one past the 20 of a full fade,
    // 59 one short of the 60 of a second's delay, and 70 are that delay plus 10 frames, half a
    // fade. The instant operations step 0 frames, so they must set alpha themselves.
    const Case cases[] = {
        {"Open fades in", false, [](Window& w) { w.Open(); }, true, true, 1, 0, 10, 0.5f},
        {"Open is full after a third of a second", false, [](Window& w) { w.Open(); }, true, true, 1, 0, 21,
         1},
        {"Close fades out", true, [](Window& w) { w.Close(); }, false, false, 0, 1, 10, 0.5f},
        {"Close(1) stays full for a second", true, [](Window& w) { w.Close(1); }, false, false, 0, 1, 59, 1},
        {"Close(1) then fades out", true, [](Window& w) { w.Close(1); }, false, false, 0, 1, 70, 0.5f},
        {"OpenInstantly", false, [](Window& w) { w.OpenInstantly(); }, true, true, 1, 0, 0, 1},
        {"CloseInstantly", true, [](Window& w) { w.CloseInstantly(); }, false, false, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window& subject = MakeWindow(c.name);
        if (c.startOpen) {
            subject.OpenInstantly();
        } else {
            subject.CloseInstantly();
        }
        opened = closed = 0;
        c.operation(subject);
        EXPECT_EQ(subject.IsOpened(), c.isOpened);
        EXPECT_EQ(Interactive(subject), c.interactive);
        EXPECT_EQ(Blocking(subject), c.interactive);
        // Checked before any frame is stepped: Open without a delay raises Opened at once, and
        // Close raises Closed at once even when its fade is delayed. Only a delayed Open waits for
        // full alpha.
        EXPECT_EQ(opened, c.openedRaises);
        EXPECT_EQ(closed, c.closedRaises);
        harness.Step(c.frames);
        EXPECT_NEAR(Alpha(subject), c.alpha, 1e-4f);
        EXPECT_EQ(opened, c.openedRaises);
        // Every window feeds the same two counters, so a finished one is switched off before the
        // next case steps.
        subject.gameObject().SetActive(false);
    }
}

TEST_F(WindowTest, CloseRightAfterOpenTurnsBackFromFullAlpha) {
    window.CloseInstantly();
    window.Open();
    harness.Step(4);
    ASSERT_NEAR(Alpha(window), 0.2f, 1e-4f);
    // Close does not go on from the 0.2 reached so far. It starts at full alpha, so one frame
    // later the window stands at 0.95.
    window.Close();
    harness.Step();
    EXPECT_NEAR(Alpha(window), 0.95f, 1e-4f);
}

TEST_F(WindowTest, WithHudHiddenWindowsStillOpenCloseAndRaiseButStayInvisible) {
    Prefs::SetInt("HUD_Hidden", 1);
    window.CloseInstantly();
    opened = closed = 0;

    window.Open(1);
    // One second of delay and a third of a second of fade fit into these two seconds.
    harness.StepSeconds(2);
    EXPECT_EQ(opened, 1);  // the hidden fade still completes
    EXPECT_TRUE(Interactive(window));
    EXPECT_EQ(Alpha(window), 0.0f);

    window.Close();
    window.Open();
    harness.Step(30);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(Alpha(window), 0.0f);

    Prefs::SetInt("HUD_Hidden", 0);
    harness.Step();
    EXPECT_EQ(Alpha(window), 1.0f);
}

TEST_F(WindowTest, WindowsShowAgainHoweverTheHudHiddenKeyGoesAway) {
    // Hiding must follow the current value on each frame, whichever way it changes. The last entry
    // shows that only 1 hides; 2 counts as visible.
    const std::vector<std::pair<const char*, std::function<void()>>> clears = {
        {"delete the key", [] { Prefs::DeleteKey("HUD_Hidden"); }},
        {"delete all keys", [] { Prefs::DeleteAll(); }},
        {"a fresh store", [] { Prefs::OpenInMemory(); }},
        {"set to another number", [] { Prefs::SetInt("HUD_Hidden", 2); }},
    };
    for (const auto& [how, clear] : clears) {
        SCOPED_TRACE(how);
        window.OpenInstantly();
        Prefs::SetInt("HUD_Hidden", 1);
        harness.Step();
        ASSERT_EQ(Alpha(window), 0.0f);
        clear();
        harness.Step();
        EXPECT_EQ(Alpha(window), 1.0f);
    }
}

TEST_F(WindowTest, WindowWithoutCanvasGroupLogsAndStillTracksItsState) {
    LogCapture capture;
    GameObject& object = scene.CreateGameObject("bare");
    Window& bare = object.AddComponent<Window>();
    // The message is logged while the component is being added, so the capture has to exist before
    // the object does.
    EXPECT_TRUE(capture.Contains("Window bare: no CanvasGroup on its object"));
    bare.Open();
    harness.Step(3);
    bare.CloseInstantly();
    EXPECT_FALSE(bare.IsOpened());
}

TEST_F(WindowTest, MainMenuOpensAtTheRequestAndGameplayWindowFramesTheStage) {
    Window& menu = MakeWindow("menu");
    menu.gameObject().AddComponent<MainMenuWindow>();
    Window& gameplay = MakeWindow("gameplay");
    gameplay.gameObject().AddComponent<GameplayWindow>();
    menu.CloseInstantly();
    gameplay.CloseInstantly();
    StageConfig stage;

    // The events are raised by hand in the order of a stage's life: a request opens the menu, the
    // start swaps it for the gameplay window, the finish closes that too, and the next request
    // brings the menu back.
    StagesController::RequestStageSpawn.Raise(0, &stage);
    EXPECT_TRUE(menu.IsOpened());
    EXPECT_FALSE(gameplay.IsOpened());

    StagesController::StageStarted.Raise(0, &stage);
    EXPECT_FALSE(menu.IsOpened());
    EXPECT_TRUE(gameplay.IsOpened());

    StagesController::StageFinished.Raise(0, true, false);
    EXPECT_FALSE(menu.IsOpened());
    EXPECT_FALSE(gameplay.IsOpened());

    StagesController::RequestStageSpawn.Raise(1, &stage);
    EXPECT_TRUE(menu.IsOpened());
    EXPECT_FALSE(gameplay.IsOpened());
}

// A trace of two windows must say which one opened and which one closed.
TEST_F(WindowTest, TheTraceNamesEachWindowByItsObject) {
    Window& menu = MakeWindow("MainMenu");
    Window& gameplay = MakeWindow("Gameplay");
    menu.CloseInstantly();
    gameplay.CloseInstantly();
    harness.Step();
    std::vector<std::string> names;
    // Set only after both windows were closed, so those events stay out of the list. The sink
    // holds a reference to the local names and must be removed before the test returns.
    EventTrace::SetSink([&names](std::string_view name, std::string_view) { names.emplace_back(name); });
    menu.Open();
    gameplay.Open(1);
    // Gameplay opens after 1 second of delay and a third of fade, about 1.33 seconds, so its
    // Opened falls inside this wait and before the menu's Closed.
    harness.StepSeconds(1.5f);
    menu.Close();
    // Renamed after it woke: the trace follows the object's current name.
    gameplay.gameObject().name = "Hud";
    gameplay.CloseInstantly();
    EventTrace::SetSink(nullptr);
    EXPECT_EQ(names, (std::vector<std::string>{"Window(MainMenu).Opened", "Window(Gameplay).Opened",
                                               "Window(MainMenu).Closed", "Window(Hud).Closed"}));
}

}  // namespace
