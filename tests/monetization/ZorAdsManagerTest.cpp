/*
 * Checks how the manager learns from the SDK whether the video icons are shown. It waits a frame
 * after its start, then asks up to four times at a fixed interval until it gets "0" or "1", stores
 * the result in a static flag and raises an event. The icons read that flag when they start and
 * whenever the event comes. Because the flag and the query count are static, they outlive a
 * manager and must be set back between cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"
#include "monetization/RefreshADIcon.h"
#include "monetization/ZorAdsManager.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"

namespace {

// Answers the icon switch from a list, one answer a query, and notes when it was asked.
class SwitchSdk : public HeadlessPublisherSdk {
public:
    // Answers by position: the first query gets the first entry. Queries past the end get an empty
    // string, which the manager treats as a failure.
    std::vector<std::string> answers;
    // Mutable because CustomSwitch is const and still has to record each query. Its size doubles
    // as the index of the next answer.
    mutable std::vector<float> askedAt;

    std::string CustomSwitch(const std::string& name) const override {
        // Other switches are answered with nothing and not recorded, so they cannot use up an
        // answer or distort the count.
        if (name != ZorAdsManager::switchName) return {};
        const size_t index = askedAt.size();
        askedAt.push_back(Time::time());
        return index < answers.size() ? answers[index] : std::string();
    }
};

class ZorAdsManagerTest : public AdsFixture {
protected:
    // Puts the scripted SDK in place of the current one and counts the raises. The subscription is
    // kept in a member because the handler uses this fixture.
    ZorAdsManagerTest() {
        PublisherSdk::SetCurrent(&switches);
        raised = ZorAdsManager::OnGetADIconSwitch.Subscribe([this] { ++raises; });
    }

    // In the active scene: a case may have replaced the fixture's.
    void StartManager() { GameObject::Create("ZorAdsManager").AddComponent<ZorAdsManager>(); }

    SwitchSdk switches;
    int raises = 0;
    // Declared last and so destroyed first, which ends the subscription while the counter it
    // writes to still exists.
    Subscription raised;
};

TEST_F(ZorAdsManagerTest, TheSwitchIsAskedUpToFourTimesThreeSecondsApartUntilItIsZeroOrOne) {
    // Besides the result, each row fixes the flag's value beforehand. It is the opposite of the
    // answer where one is expected, so an unchanged flag cannot pass for a correct one.
    struct Case {
        const char* name;
        std::vector<std::string> answers;
        bool before;
        size_t queries;
        bool icon;
    } cases[] = {
        {"0 hides the icons", {"0"}, true, 1, false},
        {"1 shows them", {"1"}, false, 1, true},
        {"other answers are retried", {"", "true", "1"}, false, 3, true},
        {"the fourth query still counts", {"", "", "", "0"}, true, 4, false},
        {"four failures keep the default", {"", "2", "", "x", "0"}, true, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene removes the previous case's manager, which could otherwise go on asking
        // and spoil the recorded times.
        harness.EmptyScene();
        ResetAdState();
        ZorAdsManager::showADIcon = c.before;
        switches.answers = c.answers;
        switches.askedAt.clear();
        raises = 0;
        LogCapture capture;

        StartManager();
        harness.Step();
        EXPECT_TRUE(switches.askedAt.empty());  // it waits a frame after its start
        harness.Step();
        EXPECT_EQ(switches.askedAt.size(), 1u);
        // Four queries span three gaps of three seconds, about 9 seconds, so 20 leaves ample time
        // for a fifth that must not come.
        harness.StepSeconds(20);

        ASSERT_EQ(switches.askedAt.size(), c.queries);
        for (size_t i = 1; i < c.queries; ++i) {
            // A query can only fall on a frame, so a gap may miss the exact interval by up to one
            // frame.
            EXPECT_NEAR(switches.askedAt[i] - switches.askedAt[i - 1], ZorAdsManager::retrySeconds,
                        GameHarness::frameTime);
        }
        EXPECT_EQ(ZorAdsManager::showADIcon, c.icon);
        for (size_t i = 0; i < c.queries; ++i) {
            // Only the exact texts "0" and "1" count as answers. "true" and "2" are logged as
            // failures with the query's number, counted from 1.
            const bool failed = c.answers[i] != "0" && c.answers[i] != "1";
            EXPECT_EQ(capture.Contains("视频图标 获取失败" + std::to_string(i + 1)), failed) << i;
        }
        EXPECT_EQ(capture.texts().back(), std::string("视频图标开关:") + (c.icon ? "True" : "False"));
        // The event comes once when the matter is settled, even after four failures that leave the
        // flag as it was.
        EXPECT_EQ(raises, 1);
    }
}

TEST_F(ZorAdsManagerTest, ADevelopmentRunHidesTheIconsWhateverTheSwitchSays) {
    Application::SetDevelopmentBuild(true);
    // The SDK would say to show the icons, so a hidden result can only come from the development
    // run.
    switches.answers = {"1"};
    LogCapture capture;
    StartManager();
    harness.Step(3);
    EXPECT_FALSE(ZorAdsManager::showADIcon);
    EXPECT_TRUE(capture.Contains("视频图标开关:False"));
}

TEST_F(ZorAdsManagerTest, ASecondManagerInTheSameRunAsksNoMoreOnceTheQueriesAreSpent) {
    // Places the static counter past its limit, as if an earlier manager in the same run had used
    // up the queries.
    ZorAdsManager::CurRequsetTimes = ZorAdsManager::RequestTimes + 1;
    switches.answers = {"0"};
    StartManager();
    harness.Step(3);
    EXPECT_TRUE(switches.askedAt.empty());
    EXPECT_TRUE(ZorAdsManager::showADIcon);
    // Listeners are still told, although nothing was asked and the flag kept its value.
    EXPECT_EQ(raises, 1);
}

TEST_F(ZorAdsManagerTest, TheSwitchIsRaisedOnlyWhenSomeoneListens) {
    // Removes the only handler. The manager must then finish its work and store the answer without
    // anyone to notify.
    raised.Reset();
    switches.answers = {"0"};
    StartManager();
    harness.Step(3);
    EXPECT_FALSE(ZorAdsManager::showADIcon);
    EXPECT_EQ(ZorAdsManager::OnGetADIconSwitch.handlerCount(), 0u);
}

TEST_F(ZorAdsManagerTest, AnIconShowsBeforeItsFirstFrameAndOnEverySwitchAsTheSwitchSays) {
    GameObject& icon = scene.CreateGameObject("VideoIcon");
    icon.AddComponent<RefreshADIcon>();
    // Set after the icon is added but before its first frame, so the icon has to read the flag
    // when it starts.
    ZorAdsManager::showADIcon = false;
    harness.Step();
    EXPECT_FALSE(icon.activeSelf());

    switches.answers = {"1"};
    StartManager();
    harness.Step(3);
    EXPECT_TRUE(icon.activeSelf());

    ZorAdsManager::showADIcon = false;
    // Raised by hand with no frame after it, so the icon must react inside its handler.
    ZorAdsManager::OnGetADIconSwitch.Raise();
    EXPECT_FALSE(icon.activeSelf());
}

}  // namespace
