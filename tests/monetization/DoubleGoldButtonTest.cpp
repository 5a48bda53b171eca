/*
 * Drives the multiply gold offer through stage ends and pointer taps, checking when it shows, when
 * it takes taps and which events it raises. Finish sets whether the double_mfzs ad is ready and
 * then ends a stage, and the journal from OffersFixture keeps the events in order. The outcome of
 * an ad is either scripted as a result code or left to play out over time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OffersFixture.h"
#include "content/OffersBuilder.h"
#include "flow/StagesController.h"
#include "game/StageConfig.h"
#include "monetization/DoubleGoldButton.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace {

class DoubleGoldButtonTest : public OffersFixture {
protected:
    DoubleGoldButtonTest() {
        Note(DoubleGoldButton::DoubleGoldPurchaseLocation, "Location");
        Note(DoubleGoldButton::DoubleGoldPurchaseStarted, "Started");
        Note(DoubleGoldButton::MultiplyGoldRequested, "Multiply");
        // The member initialisers have already built the window and the offer; this gives them a
        // frame before a test raises anything.
        harness.Step();
    }

    void Finish(bool success, bool ready = true) {
        // Set before the event, because the offer decides on showing when the stage ends.
        sdk.settings().placements["double_mfzs"].ready = ready;
        StagesController::StageFinished.Raise(3, success, false);
    }
    // Not the opposite of Hidden: a group halfway through a fade is neither. The group's
    // interactable is also separate from the button's own, which the tests check apart.
    bool Shown() const { return group.alpha == 1 && group.interactable; }
    bool Hidden() const { return group.alpha == 0 && !group.interactable; }

    // These are bound in declaration order, each from one above it, so they must not be reordered.
    GameObject& window = OpenedWindow("StageFinished");
    GameObject& slot =
        UiBuilder::Element(window, "RewardSlot", {0.5f, 0.5f}, {0, 0}, {800, 220}).gameObject();
    GameObject& offer = OffersBuilder::AddMultiplyOffer(slot).gameObject();
    CanvasGroup& group = *offer.GetComponent<CanvasGroup>();
    Button& button = *offer.GetComponent<Button>();
};

TEST_F(DoubleGoldButtonTest, TheStageToComeChoosesTheBonusOrTheDefaultPicture) {
    const Image& image = *offer.GetComponent<Image>();
    StageConfig bonus;
    bonus.bonusLevel = true;
    StageConfig plain;
    const Sprite* bonusSprite = Resources::Find<Sprite>(OffersBuilder::bonusSprite);
    const Sprite* defaultSprite = Resources::Find<Sprite>(OffersBuilder::defaultSprite);
    // If both lookups gave the same sprite, or both null, the checks below would pass without any
    // choice being made.
    ASSERT_NE(bonusSprite, defaultSprite);
    StagesController::RequestStageSpawn.Raise(9, &bonus);
    EXPECT_EQ(image.sprite(), bonusSprite);
    StagesController::RequestStageSpawn.Raise(10, &plain);
    EXPECT_EQ(image.sprite(), defaultSprite);
}

TEST_F(DoubleGoldButtonTest, AWinShowsTheOfferWhenTheAdIsReadyAndAFailureHidesIt) {
    EXPECT_TRUE(Hidden()) << "before any stage has ended";
    Finish(true, true);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(button.interactable);
    // A win without a ready ad hides the offer but still announces its location, with false.
    Finish(true, false);
    EXPECT_TRUE(Hidden());
    // Shown again first, so that the failure has something to hide.
    Finish(true, true);
    Finish(false);
    EXPECT_TRUE(Hidden());
    // A failure announces no offer.
    EXPECT_EQ(journal, (std::vector<std::string>{"Location true", "Location false", "Location true"}));
}

TEST_F(DoubleGoldButtonTest, OnlyAWatchedAdMultipliesTheGoldAndADeclinedOneLeavesTheOfferUsable) {
    Finish(true);
    journal.clear();
    struct Attempt {
        const char* name;
        int code;
    } declined[] = {{"failed", PublisherSdk::adFailed},
                    {"not ready when it was to play", PublisherSdk::adNotReady}};
    for (const Attempt& attempt : declined) {
        SCOPED_TRACE(attempt.name);
        sdk.ScriptResult("double_mfzs", attempt.code);
        Tap(offer);
        // The last entry is still Started, so no Multiply followed the declined ad.
        EXPECT_EQ(journal.back(), "Started");
        EXPECT_TRUE(Shown());
        EXPECT_TRUE(button.interactable) << "the offer can be tried again";
    }
    sdk.ScriptResult("double_mfzs", PublisherSdk::adSuccess);
    Tap(offer);
    EXPECT_EQ(journal, (std::vector<std::string>{"Started", "Started", "Started", "Multiply"}));
    EXPECT_TRUE(Hidden());
    Tap(offer);
    // Three taps gave Started and the watched one added Multiply, 4 entries; the fourth tap adds
    // none.
    EXPECT_EQ(journal.size(), 4u) << "a granted offer takes no more taps until the next win";
    Finish(true);
    EXPECT_TRUE(Shown());
}

TEST_F(DoubleGoldButtonTest, TheButtonIsDeadWhileTheAdPlaysAndTheRewardComesAfterItsCountdown) {
    Finish(true);
    journal.clear();
    // No result is scripted, so the ad runs its own countdown. The reward has to fall between the
    // two checks, roughly 4.5 s and 5.5 s after the tap.
    Tap(offer);
    EXPECT_EQ(sdk.fullScreenAd(), "double_mfzs");
    EXPECT_FALSE(button.interactable);
    harness.StepSeconds(4.5f);
    EXPECT_EQ(journal, std::vector<std::string>{"Started"});
    harness.StepSeconds(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Started", "Multiply"}));
    EXPECT_TRUE(Hidden());
}

TEST_F(DoubleGoldButtonTest, AnAdGoneUnreadySinceTheWinLeavesTheButtonDeadUntilTheNextWin) {
    Finish(true);
    // Unlike a scripted adNotReady, which gives the button back, this leaves it disabled, even
    // after the 6 s below.
    sdk.settings().placements["double_mfzs"].ready = false;
    journal.clear();
    Tap(offer);
    harness.StepSeconds(6);
    EXPECT_EQ(journal, std::vector<std::string>{"Started"});
    EXPECT_FALSE(button.interactable);
    Finish(true, true);
    EXPECT_TRUE(button.interactable);
}

TEST_F(DoubleGoldButtonTest, WithoutAdsOrOnTheAdFreeChannelsTheOfferShowsAndATapPaysAtOnce) {
    const struct {
        const char* name;
        bool noAds;
        const char* channel;
    } cases[] = {{"NoAds", true, "desktop"}, {"sucai", false, "sucai"}, {"common", false, "common"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UIAds::NoAds = c.noAds;
        sdk.settings().channel = c.channel;
        // The ad is set unready, so the offer can show only through the ad-free rule.
        Finish(true, false);
        EXPECT_TRUE(Shown());
        journal.clear();
        Tap(offer);
        EXPECT_EQ(journal, (std::vector<std::string>{"Started", "Multiply"}));
        EXPECT_TRUE(Hidden());
    }
    // The list grows over the whole test, so one check covers the three cases.
    EXPECT_TRUE(sdk.openedAds().empty()) << "an ad shown";
}

}  // namespace
