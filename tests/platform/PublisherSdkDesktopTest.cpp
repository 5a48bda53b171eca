#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/DesktopPublisherSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"
#include "support/GameHarness.h"

namespace {

// The desktop SDK over a game whose canvas is one big button.
class PublisherSdkDesktopTest : public ::testing::Test {
protected:
    // Anchors from 0 to 1 with no extra size stretch the button over its whole parent, so a tap at
    // any point counts as a game click unless something above takes it.
    PublisherSdkDesktopTest() {
        GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& button = scene.CreateGameObject("GameButton", &canvas.transform());
        auto& rect = button.AddComponent<RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        button.AddComponent<Image>();
        clicks = button.AddComponent<Button>().onClick.Subscribe([this] { ++gameClicks; });
    }
    // The screen size is static and outlives the fixture; a test that changes it would otherwise
    // affect the ones after it.
    ~PublisherSdkDesktopTest() override { Screen::SetSize(1080, 1920); }

    // The callback writes into the fixture, so it must not be called after the fixture is gone.
    PublisherSdk::AdCallback Record() {
        return [this](int code, const std::string&) { codes.push_back(code); };
    }

    void Tap(Vector2 screenPoint) {
        harness.input().Press(screenPoint);
        harness.input().Release();
        harness.Step(2);
    }

    // A failed assertion here returns from this helper only; the calling test carries on.
    void TapNamed(const char* name) {
        const RectTransform* rect = UiQuery::FindActiveByName(name);
        ASSERT_NE(rect, nullptr) << name;
        Tap(UiQuery::ScreenCenter(*rect));
    }

    // The marker tells a missing object or a missing Text component from a text that is empty.
    std::string TextOf(const char* name) {
        const RectTransform* rect = UiQuery::FindActiveByName(name);
        const Text* text = rect != nullptr ? rect->GetComponent<Text>() : nullptr;
        return text != nullptr ? text->text() : "<none>";
    }

    // The order of these members matters: the scene is taken from the harness, so the harness must
    // be built first, and the SDK is destroyed before it.
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    DesktopPublisherSdk sdk;
    std::vector<int> codes;
    int gameClicks = 0;
    Subscription clicks;
};

TEST_F(PublisherSdkDesktopTest, AFullScreenAdIsLabelledAndCountsDownUntilClosed) {
    sdk.OpenAd("pass_mfzs", Record());
    harness.Step();
    EXPECT_EQ(TextOf("AdTitle"), "激励视频广告");
    EXPECT_EQ(TextOf("AdPlacement"), "广告位 pass_mfzs");
    EXPECT_EQ(TextOf("AdCountdown"), "5");
    // Half of the 5 seconds is left, and the label rounds 2.5 up to 3.
    harness.StepSeconds(2.5f);
    EXPECT_EQ(TextOf("AdCountdown"), "3");
    // 6.5 seconds in all, past the end of the countdown.
    harness.StepSeconds(4);
    EXPECT_EQ(TextOf("AdCountdown"), "奖励已获得");
    // It waits for the player.
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(sdk.fullScreenAd(), "pass_mfzs");
}

TEST_F(PublisherSdkDesktopTest, ClosingBeforeTheCountdownEndsFailsAndAfterItSucceeds) {
    // The closing times lie on both sides of each placement's countdown: 5 seconds for pass_mfzs,
    // 3 for level_win.
    struct Case {
        const char* placement;
        float closeAfter;
        int code;
    } cases[] = {
        {"pass_mfzs", 4.5f, PublisherSdk::adFailed},
        {"pass_mfzs", 5.2f, PublisherSdk::adSuccess},
        {"level_win", 2.5f, PublisherSdk::adFailed},
        {"level_win", 3.2f, PublisherSdk::adSuccess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.placement) + " closed after " + std::to_string(c.closeAfter));
        codes.clear();
        sdk.OpenAd(c.placement, Record());
        harness.StepSeconds(c.closeAfter);
        // Running out the countdown reports nothing by itself; the code arrives on closing.
        EXPECT_TRUE(codes.empty());

        TapNamed(DesktopPublisherSdk::closeButtonName);

        EXPECT_EQ(codes, std::vector<int>{c.code});
        EXPECT_EQ(UiQuery::FindActiveByName(DesktopPublisherSdk::closeButtonName), nullptr);
        EXPECT_EQ(sdk.fullScreenAd(), "");
    }
    // The close button lies over the game's button, so a tap passing through would have been
    // counted.
    EXPECT_EQ(gameClicks, 0);
}

TEST_F(PublisherSdkDesktopTest, TheAdCanvasDrawsAndTakesThePointerAboveTheGame) {
    sdk.OpenAd("level_win", Record());
    harness.Step();
    const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    ASSERT_EQ(canvases.size(), 2u);
    // The last canvas in draw order is the topmost one.
    EXPECT_NE(canvases.back()->GetComponent<AdOverlay>(), nullptr);

    Tap({300, 300});
    EXPECT_EQ(gameClicks, 0);
    TapNamed(DesktopPublisherSdk::closeButtonName);
    // The same point as before, now with the ad closed, shows that it was the ad that held the
    // first tap back.
    Tap({300, 300});
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(PublisherSdkDesktopTest, PlaceholdersSitInTheirRectanglesWithoutTakingTheGamesTaps) {
    // A size other than the usual 1080 by 1920 shows whether the rectangles are kept in screen
    // pixels.
    Screen::SetSize(540, 960);
    const Rect slot{100, 200, 150, 120};
    sdk.OpenNativeAd("load_msg", slot);
    sdk.OpenAd("banner");
    harness.Step();

    const RectTransform* native = UiQuery::FindActiveByName("NativeAd_load_msg");
    ASSERT_NE(native, nullptr);
    const Rect drawn = native->screenRect();
    EXPECT_NEAR(drawn.x, slot.x, 0.01f);
    EXPECT_NEAR(drawn.y, slot.y, 0.01f);
    EXPECT_NEAR(drawn.width, slot.width, 0.01f);
    EXPECT_NEAR(drawn.height, slot.height, 0.01f);
    const RectTransform* banner = UiQuery::FindActiveByName("BannerAd");
    ASSERT_NE(banner, nullptr);
    EXPECT_NEAR(banner->screenRect().width, 540, 0.01f);
    EXPECT_NEAR(banner->screenRect().y, 0, 0.01f);

    // The slot's centre is 100 + 75 = 175 across and 200 + 60 = 260 up the y axis. The second tap
    // is halfway along the 540 wide banner, near its edge at y 0. Both must reach the game, which
    // makes 2 clicks.
    Tap(slot.center());
    Tap({270, 20});
    EXPECT_EQ(gameClicks, 2);

    sdk.CloseAd("load_msg");
    sdk.CloseAd("banner");
    EXPECT_EQ(UiQuery::FindActiveByName("NativeAd_load_msg"), nullptr);
    EXPECT_EQ(UiQuery::FindActiveByName("BannerAd"), nullptr);
}

TEST_F(PublisherSdkDesktopTest, PlaceholdersComeBackInTheNextScene) {
    sdk.OpenNativeAd("mini_video", {10, 10, 100, 100});
    // The new scene starts without the placeholder, although the SDK still counts the ad as open.
    // The next call to the SDK puts it back along with the banner.
    harness.EmptyScene();
    EXPECT_EQ(UiQuery::FindActiveByName("NativeAd_mini_video"), nullptr);
    sdk.OpenAd("banner");
    EXPECT_NE(UiQuery::FindActiveByName("NativeAd_mini_video"), nullptr);
    EXPECT_NE(UiQuery::FindActiveByName("BannerAd"), nullptr);
}

TEST_F(PublisherSdkDesktopTest, TheExitDialogStaysOrQuitsAsThePlayerChooses) {
    sdk.OpenExitDialog();
    EXPECT_EQ(UiQuery::FindActiveByName("ExitDialog"), nullptr);  // this channel has none

    sdk.settings().exitDialog = true;
    sdk.OpenExitDialog();
    TapNamed(DesktopPublisherSdk::exitCancelButtonName);
    EXPECT_EQ(UiQuery::FindActiveByName("ExitDialog"), nullptr);
    EXPECT_FALSE(Application::quitRequested());

    sdk.OpenExitDialog();
    TapNamed(DesktopPublisherSdk::exitConfirmButtonName);
    EXPECT_TRUE(Application::quitRequested());
    // Three calls were made, but the first, with the dialog switched off, does not count.
    EXPECT_EQ(sdk.exitDialogsOpened(), 2);
    EXPECT_EQ(gameClicks, 0);
}

}  // namespace
