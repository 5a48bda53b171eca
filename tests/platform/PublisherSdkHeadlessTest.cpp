/*
 * Drives HeadlessPublisherSdk through complete ad requests and checks what the caller hears back,
 * and when. A full-screen ad reports through its callback after a countdown in game time, so those
 * tests step frames with GameHarness until a code lands in a vector. Refusals, scripted results
 * and the banner answer inside OpenAd, and their tests read the vector without stepping. The last
 * test leaves the fixture's SDK aside and questions the one that PublisherSdk::Current hands out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/sdk/HeadlessPublisherSdk.h"
#include "platform/ui/UiQuery.h"
#include "support/GameHarness.h"

namespace {

class PublisherSdkHeadlessTest : public ::testing::Test {
protected:
    // The callback keeps a reference to the vector, so the vector has to outlive an ad that may
    // still report into it. The message is dropped; the tests compare codes.
    PublisherSdk::AdCallback Record(std::vector<int>& codes) {
        return [&codes](int code, const std::string&) { codes.push_back(code); };
    }

    // Steps until a result arrives; the game time it arrived at, or -1 when none did.
    float StepUntilResult(const std::vector<int>& codes, int maxFrames = 1000) {
        // With a code already in the vector no frame is stepped, so a test that waits for a second
        // result must clear it first.
        for (int i = 0; i < maxFrames && codes.empty(); ++i) harness.Step();
        return codes.empty() ? -1.0f : Time::time();
    }

    GameHarness harness;
    // Opens the scene the ads run in. It is initialised from harness, so it must stay declared
    // below it.
    Scene& scene = harness.EmptyScene();
    HeadlessPublisherSdk sdk;
    std::vector<int> codes;
};

TEST_F(PublisherSdkHeadlessTest, FullScreenAdsSucceedWhenTheirCountdownHasRunInGameTime) {
    struct Case {
        const char* placement;
        float seconds;
    } cases[] = {{"pass_mfzs", 5}, {"level_win", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        codes.clear();
        harness.Step();
        const float openedAt = Time::time();
        sdk.OpenAd(c.placement, Record(codes));
        EXPECT_EQ(sdk.fullScreenAd(), c.placement);
        EXPECT_FLOAT_EQ(sdk.fullScreenRemaining(), c.seconds);

        const float arrivedAt = StepUntilResult(codes);

        EXPECT_EQ(codes, std::vector<int>{PublisherSdk::adSuccess});
        // For the 5 second placement the result may come from 4.999 seconds up to, but not
        // including, one frame past 5. The small allowance absorbs rounding in the summed frame
        // times.
        EXPECT_GE(arrivedAt - openedAt, c.seconds - 1e-3f);
        EXPECT_LT(arrivedAt - openedAt, c.seconds + GameHarness::frameTime);
        EXPECT_EQ(sdk.fullScreenAd(), "");
    }
}

TEST_F(PublisherSdkHeadlessTest, APlacementThatIsNotReadyReportsMinusOneAtOnceAndShowsNothing) {
    sdk.settings().placements["skin"].ready = false;
    sdk.OpenAd("skin", Record(codes));
    EXPECT_EQ(codes, std::vector<int>{PublisherSdk::adNotReady});
    EXPECT_EQ(sdk.fullScreenAd(), "");
    // A refused request still enters the list of opened ads.
    EXPECT_EQ(sdk.openedAds(), std::vector<std::string>{"skin"});
}

TEST_F(PublisherSdkHeadlessTest, AScriptedResultIsReportedAtOnceForItsPlacementOnly) {
    sdk.ScriptResult("pass_mfzs", PublisherSdk::adFailed);
    sdk.ScriptResult("skin", PublisherSdk::adNotReady);
    sdk.OpenAd("pass_mfzs", Record(codes));
    sdk.OpenAd("skin", Record(codes));
    EXPECT_EQ(codes, (std::vector<int>{PublisherSdk::adFailed, PublisherSdk::adNotReady}));

    codes.clear();
    // Nothing is scripted for this placement, so it stays silent at first and succeeds after its
    // countdown.
    sdk.OpenAd("double_mfzs", Record(codes));
    EXPECT_TRUE(codes.empty());
    EXPECT_GT(StepUntilResult(codes), 0.0f);
    EXPECT_EQ(codes, std::vector<int>{PublisherSdk::adSuccess});

    codes.clear();
    sdk.ClearScriptedResults();
    sdk.OpenAd("pass_mfzs", Record(codes));
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(sdk.openedAds(), (std::vector<std::string>{"pass_mfzs", "skin", "double_mfzs", "pass_mfzs"}));
}

TEST_F(PublisherSdkHeadlessTest, AFullScreenAdAskedForWhileAnotherShowsIsNotReady) {
    // A vector of its own keeps the refusal of the second ad apart from the later success of the
    // first.
    std::vector<int> second;
    sdk.OpenAd("pass_mfzs", Record(codes));
    sdk.OpenAd("level_win", Record(second));
    EXPECT_EQ(second, std::vector<int>{PublisherSdk::adNotReady});
    EXPECT_EQ(sdk.fullScreenAd(), "pass_mfzs");
    StepUntilResult(codes);
    EXPECT_EQ(codes, std::vector<int>{PublisherSdk::adSuccess});
}

TEST_F(PublisherSdkHeadlessTest, TheResultOfAnAdWhoseSceneClosedIsDroppedAndTheNextSceneHasAds) {
    sdk.OpenAd("pass_mfzs", Record(codes));
    harness.Step();
    // Must exist before the scene is replaced, because the dropped result is logged during that
    // call.
    LogCapture capture;
    harness.EmptyScene();
    EXPECT_TRUE(
        capture.Contains("publisher SDK: the scene closed while pass_mfzs showed; its result is dropped"));
    EXPECT_EQ(StepUntilResult(codes, 600), -1.0f);
    EXPECT_EQ(sdk.fullScreenAd(), "");

    sdk.OpenAd("level_win", Record(codes));
    StepUntilResult(codes);
    EXPECT_EQ(codes, std::vector<int>{PublisherSdk::adSuccess});
}

TEST_F(PublisherSdkHeadlessTest, NativeAdsAndTheBannerAreKeptByPlacementUntilClosed) {
    const Rect first{10, 20, 300, 300};
    const Rect second{500, 600, 200, 200};
    sdk.OpenNativeAd("load_msg", first);
    sdk.OpenNativeAd("mini_video", second);
    sdk.OpenAd("banner", Record(codes));
    EXPECT_EQ(sdk.NativeAdRect("load_msg"), first);
    EXPECT_EQ(sdk.NativeAdRect("mini_video"), second);
    EXPECT_TRUE(sdk.bannerShown());
    EXPECT_EQ(codes, std::vector<int>{PublisherSdk::adSuccess});

    sdk.CloseAd("load_msg");
    sdk.CloseAd("banner");
    EXPECT_FALSE(sdk.NativeAdRect("load_msg").has_value());
    EXPECT_EQ(sdk.NativeAdRect("mini_video"), second);
    EXPECT_FALSE(sdk.bannerShown());

    // load_msg was closed above, so a rectangle found after this request could only come from the
    // refused ad.
    sdk.settings().placements["load_msg"].ready = false;
    sdk.OpenNativeAd("load_msg", first);
    EXPECT_FALSE(sdk.NativeAdRect("load_msg").has_value());

    LogCapture capture;
    // NaN compares false with every number, so a plain "width <= 0" check would let this rectangle
    // through. The request must also leave the earlier rectangle of mini_video in place.
    sdk.OpenNativeAd("mini_video", {0, 0, std::numeric_limits<float>::quiet_NaN(), 10});
    EXPECT_TRUE(capture.Contains("publisher SDK: mini_video asked for in a rectangle without a size"));
    EXPECT_EQ(sdk.NativeAdRect("mini_video"), second);
}

TEST_F(PublisherSdkHeadlessTest, NothingIsDrawn) {
    sdk.OpenAd("pass_mfzs", Record(codes));
    sdk.OpenNativeAd("load_msg", {0, 0, 100, 100});
    harness.Step();
    EXPECT_EQ(UiQuery::FindActiveByName("AdCloseButton"), nullptr);
    EXPECT_EQ(UiQuery::FindActiveByName("NativeAd_load_msg"), nullptr);
}

TEST_F(PublisherSdkHeadlessTest, WithoutAnSdkSetTheGameReachesAWorkingLocalOne) {
    {
        // The inner scope destroys this SDK while it is still the current one. Its channel differs
        // from the default "desktop", which shows which SDK answers before and after.
        HeadlessPublisherSdk gone;
        gone.settings().channel = "vivo";
        PublisherSdk::SetCurrent(&gone);
        EXPECT_EQ(PublisherSdk::Current().Channel(), "vivo");
    }
    // Destroyed while current, it was taken out.
    EXPECT_EQ(PublisherSdk::Current().Channel(), "desktop");
    EXPECT_TRUE(PublisherSdk::Current().IsAdReady("pass_mfzs"));
    EXPECT_TRUE(PublisherSdk::Current().ReviewSwitch());
}

}  // namespace
