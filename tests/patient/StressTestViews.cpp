/*
 * Raises the stage and stress events by hand, steps whole frames and checks what the widget, bar,
 * emoji, alert and tip views leave on screen. CreateView or CreateTip binds the fixture and builds
 * a live object, after which the tests talk to the view through static events and read the results
 * from its UI component, its transform or its tip object. The smoothed motions are checked against
 * the one-frame formula, value + (target - value) * frame * rate, and not just against their end
 * values. Tests that leave out a component build the object themselves and look for the logged
 * message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "patient/HighStressTip.h"
#include "patient/StressAlertBlinkController.h"
#include "patient/StressBarController.h"
#include "patient/StressEmojiController.h"
#include "patient/StressTestFixture.h"
#include "patient/StressWidgetController.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Vector3.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace {

// The length of one harness step in seconds. The smoothing formulas below multiply it by a rate,
// so changing the harness's step changes the expected curves with it, while the literal frame
// counts assume 60 steps a second.
constexpr float frame = GameHarness::frameTime;

class StressViewsTest : public StressFixture {
protected:
    // An object with the view and the UI component it drives, created injected and awake.
    template <class View, class Ui>
    std::pair<View*, Ui*> CreateView() {
        // Bind comes before the object exists so that the view can be injected when it is built.
        // The construction scope closes as the function returns, so callers only ever see the
        // finished view.
        Bind();
        ConstructionScope construction(scene);
        GameObject& object = scene.CreateGameObject("View");
        Ui& ui = object.AddComponent<Ui>();
        View& view = object.AddComponent<View>();
        return {&view, &ui};
    }
};

// --- widget ---

TEST_F(StressViewsTest, WidgetIsInvisibleOnAStageWithoutStressAndVisibleOtherwise) {
    // The same stage object is raised twice with a different stress value, so the second raise
    // also proves that an earlier zero does not keep the widget hidden.
    auto [widget, group] = CreateView<StressWidgetController, CanvasGroup>();
    stage.stress = 0;
    StagesController::RequestStageSpawn.Raise(0, &stage);
    EXPECT_EQ(group->alpha, 0.0f);
    stage.stress = 0.5f;
    StagesController::RequestStageSpawn.Raise(1, &stage);
    EXPECT_EQ(group->alpha, 1.0f);
}

TEST_F(StressViewsTest, WidgetShrinksOnTheRequestAndGrowsInOnlyAfterTheStartAndItsDelay) {
    // A request zeroes the scale at once, and no number of frames brings it back until
    // StageStarted arrives. From there the widget waits about 45 frames (0.75 s).
    auto [widget, group] = CreateView<StressWidgetController, CanvasGroup>();
    StagesController::RequestStageSpawn.Raise(0, &stage);
    EXPECT_EQ(widget->transform().localScale(), Vector3::zero);
    harness.Step(120);
    EXPECT_EQ(widget->transform().localScale(), Vector3::zero);

    StagesController::StageStarted.Raise(0, &stage);
    // The delay is bracketed by 44 frames with no growth and 46 with some, which leaves one frame
    // of slack for rounding in the summed frame times.
    harness.Step(44);
    EXPECT_EQ(widget->transform().localScale(), Vector3::zero);
    harness.Step(2);
    const Vector3 growing = widget->transform().localScale();
    EXPECT_GT(growing.x, 0.0f);
    EXPECT_EQ(growing.y, growing.x);
    EXPECT_EQ(growing.z, growing.x);
    harness.Step();
    // Each frame closes frame * 5, or 1/12, of the gap to full size. The remaining gap after 120
    // more frames is far below the 1e-3 tolerance.
    EXPECT_NEAR(widget->transform().localScale().x, growing.x + (1 - growing.x) * frame * 5, 1e-6f);
    harness.Step(120);
    EXPECT_NEAR(widget->transform().localScale().x, 1.0f, 1e-3f);
}

TEST_F(StressViewsTest, WidgetStartedBeforeAnyRequestWaitsItsFirstHalfSecond) {
    auto [widget, group] = CreateView<StressWidgetController, CanvasGroup>();
    // With no request raised, nothing has shrunk the widget, so a half-size start makes both the
    // wait and the growth visible. The wait here is 30 frames (0.5 s), bracketed by 29 and 31.
    widget->transform().SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
    StagesController::StageStarted.Raise(0, &stage);
    harness.Step(29);
    EXPECT_EQ(widget->transform().localScale().x, 0.5f);
    harness.Step(2);
    EXPECT_GT(widget->transform().localScale().x, 0.5f);
}

// --- bar ---

TEST_F(StressViewsTest, BarFillsToTheLevelAndRampsItsColourFromLowToHigh) {
    auto [bar, image] = CreateView<StressBarController, Image>();
    // Red equals the level and green is one minus it, so 0.25 gives (0.25, 0.75, 0, 1). Blue stays
    // 0 and alpha 1.
    const struct {
        float level;
        Color colour;
    } cases[] = {{0, Color(0, 1, 0, 1)}, {0.25f, Color(0.25f, 0.75f, 0, 1)}, {1, Color(1, 0, 0, 1)}};
    for (const auto& c : cases) {
        StressController::LevelChanged.Raise(c.level);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.level) << c.level;
        EXPECT_EQ(image->color(), c.colour) << c.level;
    }
}

TEST_F(StressViewsTest, BarFollowsTheControllerEveryFrame) {
    auto [bar, image] = CreateView<StressBarController, Image>();
    {
        ConstructionScope construction(scene);
        scene.CreateGameObject("StressController").AddComponent<StressController>();
    }
    BeginWorking();
    harness.Step(150);
    // The bar must show exactly the last level recorded, with no smoothing of its own. The next
    // check pins that level to 0.5 after 150 frames, so two matching zeros cannot pass.
    EXPECT_FLOAT_EQ(image->fillAmount(), recorder.last());
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-4f);
}

TEST_F(StressViewsTest, ViewWithoutItsImageLogsAndIgnoresTheLevel) {
    LogCapture capture;
    Bind();
    {
        ConstructionScope construction(scene);
        scene.CreateGameObject("Bar").AddComponent<StressBarController>();
    }
    EXPECT_TRUE(capture.Contains("StressBarController: no Image on Bar"));
    // There is nothing to assert here: the raise must simply come back without touching the absent
    // image.
    StressController::LevelChanged.Raise(0.5f);
}

// --- emoji ---

TEST_F(StressViewsTest, EmojiShowsTheBandOfTheLevelWithBoundsInTheLowerBand) {
    Sprite small("small"), medium("medium"), high("high");
    config.smallStressEmoji = &small;
    config.mediumStressEmoji = &medium;
    config.highStressEmoji = &high;
    auto [emoji, image] = CreateView<StressEmojiController, Image>();
    // The bounds 0.35 and 0.7 belong to the band below them, so 0.36 and 0.71 are the first values
    // of the next one. The order also jumps between high and small without passing through medium.
    const struct {
        float level;
        const Sprite* sprite;
    } cases[] = {{0.9f, &high},   {0, &small},    {0.35f, &small}, {0.36f, &medium},
                 {0.7f, &medium}, {0.71f, &high}, {1, &high},      {0.2f, &small}};
    for (const auto& c : cases) {
        StressController::LevelChanged.Raise(c.level);
        EXPECT_EQ(image->sprite(), c.sprite) << c.level;
    }
}

// --- alert overlay ---

TEST_F(StressViewsTest, AlertBlinksAtOrAboveTheAlertValueAndFadesOutBelowIt) {
    auto [alert, image] = CreateView<StressAlertBlinkController, Image>();
    // Starting transparent, with green at 0, gives both alpha and colour some distance to travel.
    image->SetColor(Color(1, 0, 0, 0));
    StressController::LevelChanged.Raise(0.8f);
    harness.Step(10);
    for (int i = 0; i < 30; ++i) {
        const Color before = image->color();
        harness.Step();
        // The target is read after the step, so it uses the time of the frame that has just run.
        // Alpha closes 8/60 of its gap to |sin(5t)|, and green moves towards alertColor at the
        // same rate.
        const float target = std::fabs(std::sin(5 * Time::time()));
        ASSERT_NEAR(image->color().a, before.a + (target - before.a) * frame * 8, 1e-5f) << i;
        ASSERT_NEAR(image->color().g, before.g + (alert->alertColor.g - before.g) * frame * 8, 1e-5f) << i;
    }
    // The overlay has to be visible here, or the fade checks below would pass trivially on an
    // alpha of 0.
    EXPECT_GT(image->color().a, 0.05f);

    StressController::LevelChanged.Raise(0.79f);
    const float before = image->color().a;
    harness.Step();
    // Below 0.8 the alpha loses 3/60 of itself each frame, so 0.4 would become 0.38.
    EXPECT_NEAR(image->color().a, before * (1 - frame * 3), 1e-5f);
    harness.Step(300);
    EXPECT_NEAR(image->color().a, 0.0f, 1e-3f);
}

// --- high-stress tip ---

class HighStressTipTest : public StressFixture {
protected:
    HighStressTip& CreateTip() {
        Bind();
        ConstructionScope construction(scene);
        GameObject& root = scene.CreateGameObject("HighStressTip");
        tip = &scene.CreateGameObject("Tip", &root.transform());
        HighStressTip& component = root.AddComponent<HighStressTip>();
        // The tip is assigned while the construction scope is still open. The last test in this
        // fixture leaves it out and finds the complaint logged once the scope has closed.
        component.tip = tip;
        return component;
    }

    // The child object that is shown and hidden. It is null until CreateTip runs.
    GameObject* tip = nullptr;
};

TEST_F(HighStressTipTest, HiddenAtCreationShownAboveMediumAndHiddenOnlyInTheMiddleBand) {
    HighStressTip& component = CreateTip();
    EXPECT_FALSE(tip->activeSelf());
    // Only the child is switched off. The object that carries the component stays active, which
    // keeps it apart from the thing it hides.
    EXPECT_TRUE(component.gameObject().activeInHierarchy());

    const struct {
        float level;
        bool shown;
    } steps[] = {
        {0.5f, false}, {0.3f, false},  {0.71f, true},  // above medium shows it
        {0.2f, true},                                  // a drop straight to the low band leaves it shown
        {0.35f, true}, {0.7f, false},                  // the middle band (upper bound included) hides it
        {0.9f, true},  {0.36f, false},
    };
    for (const auto& s : steps) {
        StressController::LevelChanged.Raise(s.level);
        EXPECT_EQ(tip->activeSelf(), s.shown) << s.level;
    }
}

TEST_F(HighStressTipTest, AStageStartHidesItAndItStillListensAfterwards) {
    CreateTip();
    StressController::LevelChanged.Raise(1.0f);
    ASSERT_TRUE(tip->activeSelf());
    StagesController::StageStarted.Raise(0, &stage);
    EXPECT_FALSE(tip->activeSelf());
    // The level is the same as before the stage start, so the tip reacts to each level it receives
    // and not only to a change.
    StressController::LevelChanged.Raise(1.0f);
    EXPECT_TRUE(tip->activeSelf());
}

TEST_F(HighStressTipTest, WithoutATipObjectItLogsAndDoesNothing) {
    // Neither event may fail without a tip, so the two raises at the end are checks in themselves.
    LogCapture capture;
    Bind();
    {
        ConstructionScope construction(scene);
        scene.CreateGameObject("HighStressTip").AddComponent<HighStressTip>();
    }
    EXPECT_TRUE(capture.Contains("HighStressTip: no tip object on HighStressTip"));
    StressController::LevelChanged.Raise(1.0f);
    StagesController::StageStarted.Raise(0, &stage);
}

}  // namespace
