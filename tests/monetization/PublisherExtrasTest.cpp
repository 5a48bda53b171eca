/*
 * Checks the small publisher features around the ads: the pushed hot item, the more-games button,
 * the contact lines and the terms link. Each test sets the channel on the headless SDK first, then
 * builds the widget inside a ConstructionScope, steps the harness so it can start, and raises
 * stage events by hand. Results are read from the widget, from what the SDK recorded and from a
 * recording browser. The order matters: the events reach the widgets without a stage controller
 * object, so a widget must have been stepped before one is raised.
 */
#include <gtest/gtest.h>

#include <string>

#include "AdsFixture.h"
#include "content/HotItemWindowBuilder.h"
#include "content/UiBuilder.h"
#include "flow/StagesController.h"
#include "monetization/MoreGameButton.h"
#include "monetization/OppoChannelSetting.h"
#include "monetization/PushHotItemWindow.h"
#include "monetization/TermsOfServiceButton.h"
#include "monetization/VivoEmailAddressText.h"
#include "platform/browser/RecordingBrowser.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

class PublisherExtrasTest : public AdsFixture {
protected:
    // The body runs after the members are built, so the browser and the canvas object already
    // exist here.
    PublisherExtrasTest() {
        Browser::SetCurrent(&browser);
        canvas.AddComponent<Canvas>();
    }
    // The current browser is global and points at a member of this fixture, so it is cleared
    // before that member is destroyed and the pointer would dangle.
    ~PublisherExtrasTest() override { Browser::SetCurrent(nullptr); }

    // The construction scope closes on return, so the window is complete before the caller's first
    // harness step.
    PushHotItemWindow& BuildHotItem() {
        ConstructionScope construction(scene);
        return HotItemWindowBuilder::Build(canvas);
    }
    MoreGameButton& BuildMoreGames() {
        ConstructionScope construction(scene);
        return HotItemWindowBuilder::BuildMoreGamesButton(canvas);
    }

    // Stage 0 goes out with a null config, so a listener tested here has to cope without stage
    // data.
    static void Spawn() { StagesController::RequestStageSpawn.Raise(0, nullptr); }
    static void Start() { StagesController::StageStarted.Raise(0, nullptr); }

    RecordingBrowser browser;
    // Initialised from the scene of the base fixture, which is constructed before the members of
    // this class.
    GameObject& canvas = scene.CreateGameObject("Canvas");
};

// One pair of list indices and the visibility expected of it. A negative index stands for an empty
// list, while 0 is a real first item.
struct PushCase {
    int videolist;
    int adlist;
    bool shown;
};

class HotItemWindowTest : public PublisherExtrasTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(HotItemWindowTest, BetweenStagesItShowsWhenEitherListHasAnItemAndGoesAtTheStart) {
    const PushCase& c = GetParam();
    sdk.settings().channel = "test";
    sdk.settings().channels["test"].pushItems = {{"videolist", c.videolist}, {"adlist", c.adlist}};
    PushHotItemWindow& hot = BuildHotItem();
    harness.Step();
    // The first spawn belongs to start-up and must not show the window. The start and second spawn
    // that follow are the first real gap between stages.
    Spawn();
    EXPECT_FALSE(hot.shown()) << "the spawn at start-up is skipped";
    Start();
    Spawn();
    EXPECT_EQ(hot.shown(), c.shown);
    // The SDK's own flag is checked beside the widget's, so that hiding the window without closing
    // the pushed item would be caught.
    EXPECT_EQ(sdk.pushItemVisible(), c.shown);
    Start();
    EXPECT_FALSE(hot.shown());
    EXPECT_FALSE(sdk.pushItemVisible());
}

// One list with an item is enough, and index 0 counts as one. The -5 case shows that any negative
// index, not just -1, means nothing to push.
INSTANTIATE_TEST_SUITE_P(PushIndices, HotItemWindowTest,
                         ::testing::Values(PushCase{-1, -1, false}, PushCase{0, -1, true},
                                           PushCase{-1, 2, true}, PushCase{-5, -1, false}));

TEST_F(PublisherExtrasTest, ThePlayerClosesTheHotItemWindowWithItsCloseButton) {
    sdk.settings().channel = "oppo";
    PushHotItemWindow& hot = BuildHotItem();
    harness.Step();
    Spawn();
    // The second spawn is the one that shows the window, as the first is skipped.
    Spawn();
    ASSERT_TRUE(hot.shown());
    hot.closeButton->Click();
    EXPECT_FALSE(hot.shown());
    EXPECT_FALSE(sdk.pushItemVisible());
}

class MoreGamesTest : public PublisherExtrasTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MoreGamesTest, TheButtonComesThreeSecondsAfterAFinishOnOppoOnlyAndOpensThePage) {
    const std::string channel = GetParam();
    sdk.settings().channel = channel;
    MoreGameButton& more = BuildMoreGames();
    harness.Step();
    StagesController::StageFinished.Raise(0, true, false);
    // The two steps bracket the three-second delay: the button is still hidden at 2.9 seconds and
    // is due by 3.1.
    harness.StepSeconds(2.9f);
    EXPECT_FALSE(more.btn->gameObject().activeSelf());
    harness.StepSeconds(0.2f);
    const bool oppo = channel == "oppo";
    EXPECT_EQ(more.btn->gameObject().activeSelf(), oppo);
    // On other channels the button stays inactive, so there is nothing to click and the page count
    // is not examined.
    if (!oppo) return;
    more.btn->Click();
    EXPECT_EQ(sdk.moreGamesOpened(), 1);
    // The next spawn must take the button away again, or it would stay over the menu of the
    // following stage.
    Spawn();
    EXPECT_FALSE(more.btn->gameObject().activeSelf());
}

// The upper-case entry pins the channel comparison as case-sensitive: "OPPO" gets no button.
INSTANTIATE_TEST_SUITE_P(Channels, MoreGamesTest, ::testing::Values("oppo", "vivo", "desktop", "OPPO"));

struct ContactCase {
    const char* channel;
    bool development;
    bool email;
    bool qq;
};

class ContactLinesTest : public PublisherExtrasTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactLinesTest, EachLineStaysOnlyOnItsChannelAndShowsTheSdksValue) {
    const ContactCase& c = GetParam();
    sdk.settings().channel = c.channel;
    sdk.settings().values = {{"Email", "help@molar.example"}, {"QQ", "12345"}};
    Application::SetDevelopmentBuild(c.development);
    // A line on the wrong channel is expected to be null after the steps. A raw pointer would keep
    // its old address and the null checks below would mean nothing.
    Ref<Text> email, qq;
    {
        ConstructionScope construction(scene);
        RectTransform& e = UiBuilder::Element(canvas, "Email", {0.5f, 0.5f}, {0, 0}, {400, 60});
        email = &UiBuilder::AddText(e, "", 30, Color::white);
        e.gameObject().AddComponent<VivoEmailAddressText>().text = email;
        RectTransform& q = UiBuilder::Element(canvas, "QQ", {0.5f, 0.5f}, {0, 100}, {400, 60});
        qq = &UiBuilder::AddText(q, "", 30, Color::white);
        q.gameObject().AddComponent<OppoChannelSetting>().text = qq;
    }
    // The lines decide on their own whether to stay, and a removed one needs a frame to be gone
    // before the checks.
    harness.Step(2);
    ASSERT_EQ(email != nullptr, c.email);
    ASSERT_EQ(qq != nullptr, c.qq);
    if (c.email) {
        EXPECT_EQ(email->text(), "反馈邮箱：help@molar.example");
    }
    if (c.qq) {
        EXPECT_EQ(qq->text(), "客服 QQ:12345");
    }
}

// The development run on "desktop" keeps the email line but not the QQ line, matching UIAds, where
// a development run answers yes to the vivo question and not to the oppo one.
INSTANTIATE_TEST_SUITE_P(Channels, ContactLinesTest,
                         ::testing::Values(ContactCase{"vivo", false, true, false},
                                           ContactCase{"oppo", false, false, true},
                                           ContactCase{"desktop", false, false, false},
                                           ContactCase{"desktop", true, true, false}));

TEST_F(PublisherExtrasTest, TheTermsButtonOpensItsAddressInTheBrowser) {
    TermsOfServiceButton* terms = nullptr;
    {
        ConstructionScope construction(scene);
        GameObject& object = scene.CreateGameObject("Terms");
        object.AddComponent<Button>();
        terms = &object.AddComponent<TermsOfServiceButton>();
    }
    harness.Step();
    terms->GetComponent<Button>()->Click();
    // The expected address is taken from the component itself, so the test holds when the address
    // changes. Comparing the whole list also proves that one click opens one page.
    EXPECT_EQ(browser.opened(), std::vector<std::string>{terms->url()});
}

}  // namespace
