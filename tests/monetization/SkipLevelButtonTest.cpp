/*
 * Follows the skip-level offer from the opening of its window to the skip itself. The fixture
 * writes the button's static events into one journal, so a test can compare which events came and
 * in what order. A tap announces the start, then the request for the ad, and only a watched ad
 * adds the skip and its completion. Readiness is looked at when the window opens and again at the
 * tap, which is why several tests change it between the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OffersFixture.h"
#include "content/OffersBuilder.h"
#include "monetization/SkipLevelButton.h"
#include "platform/sdk/PublisherSdk.h"

namespace {

// Holds the gameplay window and the journal subscriptions that the tests share. The window pointer
// stays null until OpenWithOffer has run, so Reopen must not be called before it.
class SkipLevelButtonTest : public OffersFixture {
protected:
    SkipLevelButtonTest() {
        Note(SkipLevelButton::SkipLevelPurchaseLocation, "Location");
        Note(SkipLevelButton::SkipLevelPurchaseStarted, "Started");
        Note(SkipLevelButton::SkipLevelRequested_start, "Requested_start");
        Note(SkipLevelButton::SkipLevelRequested, "Requested");
        Note(SkipLevelButton::SkipLevelPurchaseCompleted, "Completed");
    }

    // The gameplay window with the skip offer, opened while the skip ad's readiness is `ready`.
    GameObject& OpenWithOffer(bool ready) {
        // Readiness has to be set before the window opens, because the opening decides whether the
        // button is shown.
        sdk.settings().placements["pass_mfzs"].ready = ready;
        GameObject& hud = UiBuilder::WindowObject(canvas, "Gameplay");
        GameObject& button = OffersBuilder::AddSkipButton(hud).gameObject();
        window = hud.GetComponent<Window>();
        Reopen();
        return button;
    }
    // Closes first, so that the opening counts as a new one and the button decides again. Each
    // half second lets the window's transition finish before the next call.
    void Reopen() {
        window->Close();
        harness.StepSeconds(0.5f);
        window->Open();
        harness.StepSeconds(0.5f);
    }

    Window* window = nullptr;
};

TEST_F(SkipLevelButtonTest, EachOpeningOfItsWindowShowsItExactlyWhenTheAdIsReady) {
    GameObject& button = OpenWithOffer(true);
    EXPECT_TRUE(button.activeSelf());
    sdk.settings().placements["pass_mfzs"].ready = false;
    Reopen();
    EXPECT_FALSE(button.activeSelf());
    sdk.settings().placements["pass_mfzs"].ready = true;
    Reopen();
    EXPECT_TRUE(button.activeSelf());
    // The location event comes on each opening and carries the readiness, so the journal also
    // shows that no opening was counted twice.
    EXPECT_EQ(journal, (std::vector<std::string>{"Location true", "Location false", "Location true"}));
}

TEST_F(SkipLevelButtonTest, ATapHidesItAndOnlyAWatchedAdSkipsTheStage) {
    struct Case {
        const char* name;
        int code;  // the ad's result
        std::vector<std::string> raised;
    } cases[] = {
        {"watched", PublisherSdk::adSuccess, {"Started", "Requested_start", "Requested", "Completed"}},
        {"failed", PublisherSdk::adFailed, {"Started", "Requested_start"}},
        {"not ready when it was to play", PublisherSdk::adNotReady, {"Started", "Requested_start"}},
    };
    GameObject& button = OpenWithOffer(true);
    // One button serves the three cases. Each tap leaves it hidden, and the reopening at the top
    // of the loop brings it back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        ASSERT_TRUE(button.activeSelf());
        // The result must be scripted before the tap. With it in place the outcome arrives within
        // the tap, so the journal can be compared without stepping time.
        sdk.ScriptResult("pass_mfzs", c.code);
        // Drops the location event that the reopening has just added, leaving only what the tap
        // raises.
        journal.clear();

        Tap(button);

        EXPECT_EQ(journal, c.raised);
        EXPECT_FALSE(button.activeSelf()) << "shown again before its window reopens";
        EXPECT_EQ(sdk.openedAds().back(), "pass_mfzs");
    }
}

TEST_F(SkipLevelButtonTest, TheSkipComesWhenTheAdsCountdownHasRunOut) {
    GameObject& button = OpenWithOffer(true);
    journal.clear();
    Tap(button);
    // Without a scripted result the ad stays on screen, so the tap alone gets no further than the
    // request.
    EXPECT_EQ(journal, (std::vector<std::string>{"Started", "Requested_start"}));
    EXPECT_EQ(sdk.fullScreenAd(), "pass_mfzs");
    // Long enough for the headless ad's countdown to end, after which the remaining two events
    // follow by themselves.
    harness.StepSeconds(5.2f);
    EXPECT_EQ(journal, (std::vector<std::string>{"Started", "Requested_start", "Requested", "Completed"}));
}

TEST_F(SkipLevelButtonTest, AnAdGoneUnreadySinceTheOpeningAnnouncesNoSkipAndPlaysNothing) {
    GameObject& button = OpenWithOffer(true);
    // Changed without reopening, so the button is still visible and the tap itself has to notice
    // that the ad has gone.
    sdk.settings().placements["pass_mfzs"].ready = false;
    journal.clear();
    Tap(button);
    EXPECT_EQ(journal, std::vector<std::string>{"Started"});
    EXPECT_FALSE(button.activeSelf());
    EXPECT_EQ(std::count(sdk.openedAds().begin(), sdk.openedAds().end(), "pass_mfzs"), 0);
    // Waits past the length of an ad to show that no late skip arrives.
    harness.StepSeconds(6);
    EXPECT_EQ(journal, std::vector<std::string>{"Started"});
}

TEST_F(SkipLevelButtonTest, WithoutAdsTheTapSkipsAtOnce) {
    UIAds::NoAds = true;
    // The ad is not ready, yet the button shows, because with NoAds set the offer does not depend
    // on an ad.
    GameObject& button = OpenWithOffer(false);
    ASSERT_TRUE(button.activeSelf());
    journal.clear();
    Tap(button);
    EXPECT_EQ(journal, (std::vector<std::string>{"Started", "Requested_start", "Requested", "Completed"}));
    EXPECT_EQ(std::count(sdk.openedAds().begin(), sdk.openedAds().end(), "pass_mfzs"), 0) << "an ad shown";
}

}  // namespace
