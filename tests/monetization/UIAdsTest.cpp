/*
 * Checks the static ad facade that the game asks before showing anything. A request passes through
 * gates: the NoAds flag, the development run, the ad-free channels and finally the SDK's own
 * readiness. Rewarded ads report back through a callback, while interstitials never do and follow
 * a level rule instead. Much of the evidence is the exact log text, so the captured lines are part
 * of the behaviour under test. The last two tests move from the static calls to the scene
 * component, with its banner and native rectangle.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "content/AdsBuilder.h"
#include "monetization/OriginAdsRect.h"
#include "monetization/UIAds.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

// Adds a setter for the three gates and a recorder for reward callbacks. The recorded list is
// shared within a test, so the looping tests clear it for each case.
class UIAdsTest : public AdsFixture {
protected:
    // Sets the three gates together, so a case in a table cannot inherit one from the case before
    // it.
    void Given(bool noAds, bool development, const char* channel) {
        UIAds::NoAds = noAds;
        Application::SetDevelopmentBuild(development);
        sdk.settings().channel = channel;
    }

    // The callback holds a pointer to the fixture, so it must not be called after the test has
    // ended.
    std::function<void(bool)> Record() {
        return [this](bool earned) { results.push_back(earned); };
    }

    std::vector<bool> results;
};

TEST_F(UIAdsTest, RewardedAvailabilityFollowsTheGatesInOrder) {
    // Each row sets a later gate against the one being tested. For example, "development run,
    // offline" has the SDK ready but no internet and must be unavailable, which shows that a
    // development run looks at the internet flag and not at the SDK.
    struct Case {
        const char* name;
        bool noAds;
        bool development;
        bool internetReady;
        const char* channel;
        bool sdkReady;
        bool available;
        const char* log;  // nullptr: no readiness line
    } cases[] = {
        {"NoAds", true, false, false, "desktop", false, true, nullptr},
        {"NoAds in a development run", true, true, false, "desktop", false, true, nullptr},
        {"development run, offline", false, true, false, "desktop", true, false,
         "广告是否准备好：skin,False"},
        {"development run, online", false, true, true, "desktop", false, true, "广告是否准备好：skin,True"},
        {"development run comes before the channel", false, true, false, "common", true, false,
         "广告是否准备好：skin,False"},
        {"sucai", false, false, false, "sucai", false, true, nullptr},
        {"common", false, false, false, "common", false, true, nullptr},
        {"released, ready", false, false, false, "vivo", true, true, "广告是否准备好：skin,True"},
        {"released, not ready", false, false, true, "desktop", false, false, "广告是否准备好：skin,False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Given(c.noAds, c.development, c.channel);
        UIAds::isInternetReady = c.internetReady;
        sdk.settings().placements["skin"].ready = c.sdkReady;
        // Created after the setup and anew for each case, so it holds only the lines of the one
        // call below.
        LogCapture capture;

        EXPECT_EQ(UIAds::isRewardedAvailable("skin"), c.available);

        if (c.log != nullptr) {
            EXPECT_EQ(capture.texts(), std::vector<std::string>{c.log});
        } else {
            // NoAds and the ad-free channels answer before the readiness line is written, so
            // silence is part of the expected path.
            EXPECT_TRUE(capture.texts().empty());
        }
    }
}

TEST_F(UIAdsTest, NoAdsAndTheAdFreeChannelsGrantTheRewardAtOnceWithoutAnAd) {
    // The last row differs from the availability order: a development run on "common" still gets
    // its reward at once, although isRewardedAvailable would look at the internet flag there.
    struct Case {
        bool noAds;
        bool development;
        const char* channel;
    } cases[] = {
        {true, false, "desktop"}, {false, false, "sucai"}, {false, false, "common"}, {false, true, "common"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        results.clear();
        Given(c.noAds, c.development, c.channel);
        UIAds::showRewarded("pass_mfzs", Record());
        // Exactly one callback, made before showRewarded returns, as no time is stepped.
        EXPECT_EQ(results, std::vector<bool>{true});
        EXPECT_TRUE(sdk.openedAds().empty());
    }
}

// A caller gets no false result when the ad is not ready, so a state that waits for the callback
// would wait for good. Availability has to be asked first.
TEST_F(UIAdsTest, ARewardedAdThatIsNotReadyIsLoggedAndNeverCallsBack) {
    sdk.settings().placements["skin"].ready = false;
    LogCapture capture;
    UIAds::showRewarded("skin", Record());
    // Longer than an ad's countdown, so a late callback would be seen.
    harness.StepSeconds(10);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(sdk.openedAds().empty());
    EXPECT_TRUE(capture.Contains("准备打开视频 视频没有准备好skin"));
}

TEST_F(UIAdsTest, OnlyASuccessCodeEarnsTheReward) {
    // The two codes that earn nothing share one failure line, so the log does not tell them apart.
    struct Case {
        int code;
        bool earned;
        const char* log;
    } cases[] = {
        {PublisherSdk::adNotReady, false, "打开视频失败"},
        {PublisherSdk::adSuccess, true, "打开视频成功"},
        {PublisherSdk::adFailed, false, "打开视频失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        results.clear();
        // A scripted result makes the callback come within showRewarded, which lets the loop check
        // it without stepping.
        sdk.ScriptResult("double_mfzs", c.code);
        LogCapture capture;

        UIAds::showRewarded("double_mfzs", Record());

        EXPECT_EQ(results, std::vector<bool>{c.earned});
        // The readiness line comes first because showRewarded asks for availability itself before
        // it opens the ad.
        EXPECT_EQ(capture.texts(), (std::vector<std::string>{"广告是否准备好：double_mfzs,True",
                                                             "准备打开视频double_mfzs", c.log}));
    }
}

TEST_F(UIAdsTest, AHeadlessRewardedAdEarnsItsRewardAfterItsCountdown) {
    UIAds::showRewarded("pass_mfzs", Record());
    // No result was scripted, so the reward must wait for the countdown and not come with the
    // call.
    EXPECT_TRUE(results.empty());
    harness.StepSeconds(6);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(UIAdsTest, InterstitialsPassTheGatesAndTheLevelRuleAndNeverCallBack) {
    struct Case {
        const char* name;
        bool noAds;
        const char* channel;
        // Empty means that the key is absent from the preferences, which is not the same setup as
        // a stored 0 even though both count as level 0.
        std::optional<int> storedStage;
        int firstLevel;
        bool requested;
    } cases[] = {
        {"NoAds", true, "desktop", 5, 0, false},
        {"sucai", false, "sucai", 5, 0, false},
        {"common", false, "common", 5, 0, false},
        {"below the first level", false, "desktop", 4, 5, false},
        {"at the first level", false, "desktop", 5, 5, true},
        {"no stage stored is level 0", false, "vivo", std::nullopt, 0, true},
        {"no stage stored, later first level", false, "vivo", std::nullopt, 1, false},
    };
    // Counted across the cases and checked after the loop, so a callback from an earlier ad that
    // came late would still be noticed.
    int callbacks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Given(c.noAds, false, c.channel);
        // The stage is stored globally, so the value of the previous case has to go before the
        // rows without one are tried.
        Prefs::DeleteKey("Stage");
        if (c.storedStage) Prefs::SetInt("Stage", *c.storedStage);
        sdk.settings().placements["level_win"].firstLevel = c.firstLevel;
        // The SDK's list keeps growing through the loop, so each case looks at the difference.
        const size_t openedBefore = sdk.openedAds().size();
        LogCapture capture;

        // The return value says whether an ad was requested. The level rule is inclusive: stage 5
        // with first level 5 passes, stage 4 does not.
        EXPECT_EQ(UIAds::showInterstitial("level_win", [&callbacks](bool) { ++callbacks; }), c.requested);
        harness.StepSeconds(4);

        // The first line is logged even when a gate refuses. The second, with the placement's
        // name, appears only when the request goes through.
        std::vector<std::string> logs{"准备打开插屏"};
        if (c.requested) logs.push_back("准备打开插屏level_win");
        EXPECT_EQ(capture.texts(), logs);
        EXPECT_EQ(sdk.openedAds().size() - openedBefore, c.requested ? 1u : 0u);
    }
    EXPECT_EQ(callbacks, 0);
}

TEST_F(UIAdsTest, ChannelQuestionsCompareTheExactName) {
    // "ad4399" is the name behind the 4399 question, and "Vivo" with a capital matches nothing. In
    // the last row a development run on "oppo" answers yes to both vivo and oppo, so the questions
    // do not exclude each other.
    struct Case {
        const char* channel;
        bool development;
        std::vector<bool> answers;  // vivo, 4399, huawei, sucai, common, oppo
    } cases[] = {
        {"vivo", false, {true, false, false, false, false, false}},
        {"ad4399", false, {false, true, false, false, false, false}},
        {"huawei", false, {false, false, true, false, false, false}},
        {"sucai", false, {false, false, false, true, false, false}},
        {"common", false, {false, false, false, false, true, false}},
        {"oppo", false, {false, false, false, false, false, true}},
        {"Vivo", false, {false, false, false, false, false, false}},
        {"desktop", false, {false, false, false, false, false, false}},
        {"oppo", true, {true, false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + (c.development ? " in a development run" : ""));
        Given(false, c.development, c.channel);
        EXPECT_EQ(
            (std::vector<bool>{UIAds::IsVivoChannel(), UIAds::Is4399Channel(), UIAds::IsHuaweiChannel(),
                               UIAds::IsSucaiChannel(), UIAds::IsCommonChannel(), UIAds::IsOppoChannel()}),
            c.answers);
    }
}

TEST_F(UIAdsTest, ATestRunIsADevelopmentRunATestProjectOrTheSucaiChannel) {
    // Any one of the three conditions is enough. The last row adds a "0" to a listed project id,
    // which must fail, so ids are compared whole and not by their beginning.
    struct Case {
        bool development;
        const char* channel;
        std::string projectId;
        bool test;
    } cases[] = {
        {false, "desktop", "000000", false},
        {true, "desktop", "000000", true},
        {false, "sucai", "000000", true},
        {false, "vivo", std::string(UIAds::testProjectIds[2]), true},
        {false, "vivo", std::string(UIAds::testProjectIds[0]) + "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + " " + c.projectId);
        Given(false, c.development, c.channel);
        sdk.settings().projectId = c.projectId;
        EXPECT_EQ(UIAds::IsTest(), c.test);
    }
}

TEST_F(UIAdsTest, TheFacadeOpensTheBannerOnceBeforeItsFirstFrameAndIsTheSceneInstance) {
    GameObject& object = scene.CreateGameObject("Ads");
    UIAds& ads = object.AddComponent<UIAds>();
    // The instance is set as soon as the component is added, before any frame.
    EXPECT_EQ(UIAds::instance, &ads);
    // Three frames pass and the list still holds one banner, so the opening is not repeated each
    // frame.
    harness.Step(3);
    EXPECT_EQ(sdk.openedAds(), std::vector<std::string>{"banner"});
    EXPECT_TRUE(sdk.bannerShown());

    Destroy(object);
    // Destruction takes effect with the frame, after which the static pointer must be null and not
    // left on a dead object.
    harness.Step();
    EXPECT_EQ(UIAds::instance, nullptr);
}

TEST_F(UIAdsTest, TheNativeRectangleOpensThroughTheFacadeOnlyWhenTheSceneHasOne) {
    LogCapture capture;
    UIAds::OpenOriginAds();
    EXPECT_TRUE(capture.Contains("UIAds: no native ad rectangle in this scene"));

    UIAds& ads = AdsBuilder::AddAds(scene);
    // A facade by itself is not enough: without a native rectangle in the scene the call opens
    // nothing.
    UIAds::OpenOriginAds();
    EXPECT_FALSE(sdk.NativeAdRect(OriginAdsRect::placement).has_value());

    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& slot = scene.CreateGameObject("NativeAdSlot", &canvas.transform());
    // Wide and low on purpose, so that the fitted ad differs from the slot.
    slot.AddComponent<RectTransform>().sizeDelta = {1000, 160};
    AdsBuilder::AddNativeAdRect(slot, ads);

    UIAds::OpenOriginAds();
    // Held as an optional, because the SDK has no rectangle for a placement that is not open.
    const std::optional<Rect> opened = sdk.NativeAdRect(OriginAdsRect::placement);
    ASSERT_TRUE(opened.has_value());
    // The 1000 by 160 slot yields a 160 by 160 ad, a square with the slot's shorter side, set at
    // the slot's centre.
    EXPECT_FLOAT_EQ(opened->width, 160);
    EXPECT_FLOAT_EQ(opened->height, 160);
    EXPECT_EQ(opened->center(), Vector2(540, 960));

    UIAds::CloseOriginAds();
    EXPECT_FALSE(sdk.NativeAdRect(OriginAdsRect::placement).has_value());
}

}  // namespace
