/*
 * Builds the finish window with the game's own builder and drives it through the static stage
 * events, checking timing, texts, colours, ad requests and the continue button. A typical path is
 * a stage start, optional events during the stage, then a finish, after which frames are stepped
 * and the window's parts are read. The next stage request closes the window again, except for the
 * first request a window sees, which the fixture uses up in its constructor. Several parts
 * remember facts from the stage and drop them at the next start, so the order of start, extras and
 * finish matters in every table of cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/AdsBuilder.h"
#include "content/FinishWindowBuilder.h"
#include "flow/ContinueButton.h"
#include "flow/FontMrg.h"
#include "flow/StageFinishedConfettiController.h"
#include "flow/StageFinishedLabelBackground.h"
#include "flow/StageFinishedWindow.h"
#include "flow/StagesController.h"
#include "flow/Window.h"
#include "monetization/DoubleGoldButton.h"
#include "monetization/OriginAdsRect.h"
#include "monetization/SkipLevelButton.h"
#include "monetization/UIAds.h"
#include "platform/content/TextAsset.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/HeadlessPublisherSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"
#include "treatments/engraving/EngraveController.h"

namespace {

constexpr float frame = GameHarness::frameTime;

// The finish window as the game builds it, over a text table of its own.
class StageFinishedWindowTest : public ::testing::Test {
protected:
    // Runs after the members below are initialised, so the window already exists when the text
    // table and the counters are connected.
    StageFinishedWindowTest() {
        table.assetName = "Texts";
        table.text = "COMPLETE=完成！\nTry Again=再试一次\n";
        {
            // Holds back the waking of FontMrg until its table is assigned; without the scope it
            // would wake with no texts to read.
            ConstructionScope construction(scene);
            scene.CreateGameObject("FontMrg").AddComponent<FontMrg>().objectsInfoListText = &table;
        }
        canvas.AddComponent<Canvas>();
        subscriptions.push_back(StageFinishedWindow::BecameActive.Subscribe([this] { ++becameActive; }));
        subscriptions.push_back(StageFinishedWindow::BtnsActive.Subscribe([this] { ++btnsActive; }));
        subscriptions.push_back(ContinueButton::RequestNextStage.Subscribe([this] { ++nextRequests; }));
        // The request of the first stage of the run, which finds the window closed already.
        StagesController::RequestStageSpawn.Raise(0, nullptr);
    }

    // Takes a slash-separated path relative to the window's root. The path must exist, since the
    // result is dereferenced right after the check.
    GameObject& Child(const char* path) {
        Transform* found = window.transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
    template <class T>
    T& Part(const char* path) {
        T* part = Child(path).GetComponent<T>();
        EXPECT_NE(part, nullptr) << path;
        return *part;
    }

    // Raises the event directly, so no stage has to run. The stage number counts from zero.
    static void Finish(int stage, bool success, bool skipped = false) {
        StagesController::StageFinished.Raise(stage, success, skipped);
    }

    // Declared ahead of the harness so that it is destroyed after it: FontMrg keeps a pointer to
    // this table.
    TextAsset table;
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& canvas = scene.CreateGameObject("Canvas");
    GameObject& window = FinishWindowBuilder::Build(canvas);
    Window& target = *window.GetComponent<Window>();
    // Child searches inside the window, so this and the next member must stay below it in the
    // declaration order.
    GameObject& buttons = Child("Buttons");
    GameObject& next = Child("Buttons/ContinueButton");
    ContinueButton& continueButton = *next.GetComponent<ContinueButton>();
    int becameActive = 0;
    int btnsActive = 0;
    int nextRequests = 0;
    std::vector<Subscription> subscriptions;
};

TEST_F(StageFinishedWindowTest, HasTheSlotsThatOtherScreensFill) {
    for (const char* path : {"Panel/RewardSlot", "NativeAdSlot", "Buttons/ContinueButton"}) {
        EXPECT_NE(Child(path).GetComponent<RectTransform>(), nullptr) << path;
    }
}

TEST_F(StageFinishedWindowTest, OpensThreeSecondsAfterTheEndShowsButtonsAtFiveAndTheContinueButtonAtSeven) {
    // Gives the freshly built window one frame before the finish, so the measured times start from
    // a settled state.
    harness.Step();
    Finish(4, true);
    // The window counts as opened from the finish onward, although it stays invisible for another
    // three seconds.
    EXPECT_TRUE(target.IsOpened());
    EXPECT_FALSE(buttons.activeSelf());

    // Remembers the first frame in which a condition held and ignores later ones; -1 means it has
    // not happened yet.
    struct Moment {
        int frame = -1;
        void Mark(int now, bool happened) {
            if (frame < 0 && happened) frame = now;
        }
    };
    Moment visible, fullyOpen, becameActiveAt, buttonsShown, continueShown;
    const Image& continueImage = *next.GetComponent<Image>();
    // Eight seconds at 60 frames a second, one more than the latest moment expected.
    for (int i = 0; i < 8 * 60; ++i) {
        harness.Step();
        visible.Mark(i, target.canvasGroup()->alpha > 0);
        fullyOpen.Mark(i, target.canvasGroup()->alpha == 1);
        becameActiveAt.Mark(i, becameActive == 1);
        buttonsShown.Mark(i, buttons.activeSelf());
        // Uses the buttons' mark set just above, so the order of these lines matters: the continue
        // button counts as shown only once its parent group is up.
        continueShown.Mark(i, buttonsShown.frame >= 0 && continueImage.isActiveAndEnabled());
        if (buttonsShown.frame >= 0 && buttonsShown.frame < i && continueShown.frame < 0) {
            // Between the buttons' moment and the continue button's, it can neither be seen nor pressed.
            EXPECT_FALSE(next.GetComponent<Button>()->isActiveAndEnabled()) << i;
        }
    }
    // Step i ends at (i + 1) frames, so i = 179 is 3 s at 60 frames a second. A moment that never
    // came has frame -1 and gives 0, which fails each of the checks below.
    auto at = [](const Moment& m) { return (m.frame + 1) * frame; };
    EXPECT_NEAR(at(visible), 3.0f, 2 * frame);
    // The fade runs from 3 s to 3.33 s, so it takes a third of a second. BecameActive has to come
    // in the very frame in which it completes.
    EXPECT_NEAR(at(fullyOpen), 10.0f / 3, 2 * frame);
    EXPECT_EQ(becameActiveAt.frame, fullyOpen.frame);
    EXPECT_NEAR(at(buttonsShown), 5.0f, 2 * frame);
    EXPECT_EQ(btnsActive, 1);
    EXPECT_NEAR(at(continueShown), 7.0f, 2 * frame);

    // By now the window has been fully visible for well over a second, so the continue button is
    // no longer locked.
    next.GetComponent<Button>()->Click();
    EXPECT_EQ(nextRequests, 1);

    // The next stage's request closes the window.
    StagesController::RequestStageSpawn.Raise(5, nullptr);
    EXPECT_FALSE(target.IsOpened());
}

TEST_F(StageFinishedWindowTest, NextStageAskedBeforeTheButtonsMomentBringsNoButtons) {
    Finish(4, true);
    // At four seconds the window is fully open but the buttons, due at five, are not. Three more
    // seconds pass that moment, so a timer left running by the close would show up.
    harness.StepSeconds(4);
    StagesController::RequestStageSpawn.Raise(5, nullptr);
    harness.StepSeconds(3);
    EXPECT_EQ(btnsActive, 0);
    EXPECT_FALSE(buttons.activeSelf());
    EXPECT_FALSE(target.IsOpened());
}

TEST_F(StageFinishedWindowTest, ClickBeforeTheWindowHasBeenFullyVisibleForOneSecondIsIgnored) {
    Button& button = *next.GetComponent<Button>();
    // Skips the three-second wait and the fade, so the one-second lock is measured from here: a
    // click at 0.9 s is refused and one at 1.05 s accepted. The refused click is not kept for
    // later, or the count would reach 2.
    target.OpenInstantly();
    harness.StepSeconds(0.9f);
    button.Click();
    EXPECT_EQ(nextRequests, 0);
    harness.StepSeconds(0.15f);
    button.Click();
    EXPECT_EQ(nextRequests, 1);
}

// The button's own first second has long run out when the window opens; each opening locks it anew.
TEST_F(StageFinishedWindowTest, EveryOpeningLocksTheContinueButtonForOneSecondAgain) {
    Button& button = *next.GetComponent<Button>();
    harness.StepSeconds(2);
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        // Closing first makes sure that each pass is a real opening, not a call on a window that
        // is already open.
        target.CloseInstantly();
        target.OpenInstantly();
        button.Click();
        harness.StepSeconds(0.9f);
        button.Click();
        // Both the immediate click and the one at 0.9 s must be dropped, so the total still equals
        // the number of earlier openings.
        EXPECT_EQ(nextRequests, opening);
        harness.StepSeconds(0.15f);
        button.Click();
        EXPECT_EQ(nextRequests, opening + 1);
        // Lets the last lock run out well before the next pass, so that a refusal there can only
        // come from the new opening.
        harness.StepSeconds(2);
    }
}

TEST_F(StageFinishedWindowTest, TheFirstStageRequestOfARunLeavesTheWindowAloneAndEveryLaterOneClosesIt) {
    // A window that has not yet seen a request, as at the start of a run.
    GameObject& fresh = FinishWindowBuilder::Build(canvas);
    Window& freshWindow = *fresh.GetComponent<Window>();
    freshWindow.OpenInstantly();
    StagesController::RequestStageSpawn.Raise(0, nullptr);
    EXPECT_TRUE(freshWindow.IsOpened());
    for (int stage = 1; stage < 3; ++stage) {
        SCOPED_TRACE(stage);
        // Reopened in each pass, because the previous request has closed it and a closed window
        // would pass the check for nothing.
        freshWindow.OpenInstantly();
        StagesController::RequestStageSpawn.Raise(stage, nullptr);
        EXPECT_FALSE(freshWindow.IsOpened());
    }
}

TEST_F(StageFinishedWindowTest, TheNativeAdComesWithTheButtonsAndGoesAtTheNextStageRequest) {
    HeadlessPublisherSdk sdk;
    // Installed before the ad objects are built, so they find this SDK as the current one.
    PublisherSdk::SetCurrent(&sdk);
    UIAds& ads = AdsBuilder::AddAds(scene);
    AdsBuilder::AddNativeAdRect(Child("NativeAdSlot"), ads);
    // Asks the SDK for the ad's rectangle instead of looking at the scene; no value means that no
    // ad is on show.
    auto shown = [&sdk] { return sdk.NativeAdRect(OriginAdsRect::placement).has_value(); };
    harness.Step();

    // The second round shows that the ad comes back after it has been taken down once.
    for (int stage = 4; stage < 6; ++stage) {
        SCOPED_TRACE(stage);
        Finish(stage, true);
        // Stops a tenth of a second short of the buttons' moment; the next step lands a tenth past
        // it, so the ad is pinned to that moment from both sides.
        harness.StepSeconds(StageFinishedWindow::buttonsDelay - 0.1f);
        EXPECT_FALSE(shown());
        harness.StepSeconds(0.2f);
        EXPECT_TRUE(buttons.activeSelf());
        EXPECT_TRUE(shown());
        // Still there while the player looks at the window.
        harness.StepSeconds(3);
        EXPECT_TRUE(shown());
        StagesController::RequestStageSpawn.Raise(stage + 1, nullptr);
        EXPECT_FALSE(shown());
    }
    // The SDK is a local of this test, so the static pointer must be reset before it goes out of
    // scope.
    PublisherSdk::SetCurrent(nullptr);
}

TEST_F(StageFinishedWindowTest, InterstitialOnContinueDependsOnStageResultSkipAndDoubleGold) {
    // One played stage and the expected placement, where an empty string means that no
    // interstitial is due. The rows show the limits: stage 2 gives none while stage 3 does, a
    // stage won by a skip gives none, a skip that was started but did not end the stage changes
    // nothing, and double gold suppresses the ad for both results.
    struct Case {
        const char* name;
        int stage;
        bool success;
        bool skipStarted;
        bool skipped;
        bool doubleGold;
        std::string placement;
    };
    const Case cases[] = {
        {"stage 0 failed", 0, false, false, false, false, ""},
        {"stage 2 won", 2, true, false, false, false, ""},
        {"stage 3 failed", 3, false, false, false, false, "level_fail"},
        {"stage 3 won", 3, true, false, false, false, "level_win"},
        {"stage 6 won by a skip", 6, true, true, true, false, ""},
        {"stage 6 failed after a skip was started", 6, false, true, false, false, "level_fail"},
        {"stage 6 won, then double gold", 6, true, false, false, true, ""},
        {"stage 6 failed, then double gold", 6, false, false, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also clears what the previous row left behind, which lets one window serve all rows. The
        // skip has to be raised after this and before the finish, as happens in play.
        StagesController::StageStarted.Raise(c.stage, nullptr);
        if (c.skipStarted) SkipLevelButton::SkipLevelRequested_start.Raise();
        Finish(c.stage, c.success, c.skipped);
        if (c.doubleGold) DoubleGoldButton::DoubleGoldPurchaseStarted.Raise();
        EXPECT_EQ(continueButton.InterstitialPlacement(), c.placement);
    }
    // Every flag of the previous stage is cleared at the next start.
    SkipLevelButton::SkipLevelRequested_start.Raise();
    DoubleGoldButton::DoubleGoldPurchaseStarted.Raise();
    // Both flags are set and must be gone after this start: with either still in force, a win on
    // stage 7 would give no placement.
    StagesController::StageStarted.Raise(7, nullptr);
    Finish(7, true);
    EXPECT_STREQ(continueButton.InterstitialPlacement(), "level_win");
}

TEST_F(StageFinishedWindowTest, ContinueButtonSitsHigherAfterAFailure) {
    RectTransform& rect = *next.GetComponent<RectTransform>();
    Finish(3, true);
    EXPECT_EQ(rect.anchoredPosition, Vector2(0, continueButton.successPosition));
    // Finishes a second time with no start in between: the position follows the latest result and
    // does not add up.
    Finish(3, false);
    EXPECT_EQ(rect.anchoredPosition, Vector2(0, continueButton.failurePosition));
    EXPECT_GT(continueButton.failurePosition, continueButton.successPosition);
}

TEST_F(StageFinishedWindowTest, LabelsShowTheFinishedAndNextStageNumbersCountedFromOne) {
    Text& stageLabel = Part<Text>("Panel/StageLabel");
    Text& nextLabel = Part<Text>("Panel/Progress/NextStageBadge/NextStageLabel");
    StagesController::StageStarted.Raise(4, nullptr);
    // Index 4 is the fifth stage, so the next one is shown as 6, and that is already in place at
    // the start. The finished stage's own label is only filled in at the finish.
    EXPECT_EQ(nextLabel.text(), "6");
    Finish(4, false);
    EXPECT_EQ(stageLabel.text(), "关卡 5");
    EXPECT_TRUE(stageLabel.enabled());
    StagesController::RequestStageSpawn.Raise(4, nullptr);
    EXPECT_FALSE(stageLabel.enabled());
}

TEST_F(StageFinishedWindowTest, ResultShowsTheEngravingAccuracyTruncatedOrTheTableTextForTheResult) {
    Text& result = Part<Text>("Panel/ResultBackground/ResultLabel");
    struct Case {
        const char* name;
        float accuracy;  // negative: no engraving in the stage
        bool success;
        const char* shown;
    };
    const Case cases[] = {
        {"won", -1, true, "完成！"},
        {"failed", -1, false, "再试一次"},
        {"engraved", 0.75f, true, "精确: 75%"},
        {"engraved and failed", 0.75f, false, "精确: 75%"},
        {"truncated, not rounded", 0.999f, true, "精确: 99%"},
        // After an engraving stage, the next start forgets its accuracy.
        {"won after an engraving stage", -1, true, "完成！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StagesController::StageStarted.Raise(3, nullptr);
        // Sent between start and finish because the start forgets the accuracy. Once one has
        // arrived it replaces the table text whatever the result: 0.999 becomes 99.9 and is cut to
        // 99%.
        if (c.accuracy >= 0) EngraveController::TotalAccuracyChanged.Raise(c.accuracy);
        Finish(3, c.success);
        EXPECT_EQ(result.text(), c.shown);
    }
}

TEST_F(StageFinishedWindowTest, ResultBannerTakesTheColourOfTheResult) {
    auto& background = Part<StageFinishedLabelBackground>("Panel/ResultBackground");
    const Image& banner = Part<Image>("Panel/ResultBackground");
    // With equal colours the checks below could not tell a success from a failure.
    ASSERT_NE(background.successColor, background.failureColor);
    Finish(3, false);
    EXPECT_EQ(banner.color(), background.failureColor);
    Finish(3, true);
    EXPECT_EQ(banner.color(), background.successColor);
}

TEST_F(StageFinishedWindowTest, ProgressBarEasesTowardTheProgressAndTheBadgeLightsWhenFull) {
    Transform& bar = Child("Panel/Progress/Fill").transform();
    const Image& badge = Part<Image>("Panel/Progress/NextStageBadge/NextStageLabelBackground");
    StagesController::StageProgressChanged.Raise(1);
    EXPECT_TRUE(badge.enabled());
    harness.Step();
    const float first = bar.localScale().x;
    // Easing covers the share 3 * frame of the remaining distance in each frame. From an empty bar
    // toward 1 the first step gives 0.05 at 60 frames a second, and three more seconds leave well
    // under 1% to go.
    EXPECT_NEAR(first, 3 * frame, 1e-4f);
    harness.StepSeconds(3);
    EXPECT_GT(bar.localScale().x, 0.99f);
    EXPECT_EQ(bar.localScale().y, 1);

    // At 0.9 the badge goes dark without waiting for a frame: it follows the raised progress, not
    // the eased width of the bar.
    StagesController::StageProgressChanged.Raise(0.9f);
    EXPECT_FALSE(badge.enabled());
    StagesController::StageProgressChanged.Raise(0);
    // Zero is applied at once instead of being eased, since no frame has run since the event.
    EXPECT_EQ(bar.localScale().x, 0);
}

TEST_F(StageFinishedWindowTest, CelebrationBurstsOnceAfterItsDelayOnlyOnSuccess) {
    std::vector<StageFinishedConfettiController*> bursts =
        window.GetComponentsInChildren<StageFinishedConfettiController>(true);
    ASSERT_GE(bursts.size(), 2u);

    Finish(3, false);
    // Summed over four seconds and all bursts, so a single particle in any frame would fail the
    // check.
    int failureParticles = 0;
    for (int i = 0; i < 4 * 60; ++i) {
        harness.Step();
        for (const auto* burst : bursts)
            failureParticles += burst->GetComponent<ParticleSystem>()->particleCount();
    }
    EXPECT_EQ(failureParticles, 0);

    Finish(3, true);
    // First frame with live particles for each burst, or -1 while there has been none.
    std::vector<int> firstFrame(bursts.size(), -1);
    for (int i = 0; i < 4 * 60; ++i) {
        harness.Step();
        for (size_t b = 0; b < bursts.size(); ++b) {
            if (firstFrame[b] < 0 && bursts[b]->GetComponent<ParticleSystem>()->particleCount() > 0)
                firstFrame[b] = i;
        }
    }
    for (size_t b = 0; b < bursts.size(); ++b) {
        SCOPED_TRACE(bursts[b]->name());
        // Keeps the timing check meaningful. A burst that never fires gives a time of 0, and with
        // a delay above 0.1 s that lies outside the two-frame tolerance.
        EXPECT_GT(bursts[b]->stageFinishedDelay, 0.1f);
        EXPECT_NEAR((firstFrame[b] + 1) * frame, bursts[b]->stageFinishedDelay, 2 * frame);
    }
}

}  // namespace
