/*
 * Checks the per-channel extras of the publisher SDK: push item positions, more games, the exit
 * dialog and the policy pages. The parameterised test picks a channel in the settings of a
 * headless SDK, calls it as a game would, and compares the SDK's counters and a recording browser
 * with the expected row. The remaining tests read the channel table from JSON, covering how a file
 * combines with the built-in defaults, the round trip through text, and the errors for malformed
 * entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/browser/RecordingBrowser.h"
#include "platform/sdk/HeadlessPublisherSdk.h"
#include "platform/sdk/PublisherSdkSettings.h"
#include "support/GameHarness.h"

namespace {

// What a channel of the shipped table supplies, as the game sees it through the SDK.
struct ChannelCase {
    const char* channel;
    // The item index expected for each list, or -1 where the channel does not have that list.
    int videolist;
    int adlist;
    bool moreGames;
    bool exitDialog;
    // Covers the privacy policy and the user agreement together: both open a page or neither does.
    bool policies;
};

class PublisherSdkExtrasTest : public ::testing::TestWithParam<ChannelCase> {
protected:
    PublisherSdkExtrasTest() { Browser::SetCurrent(&browser); }
    // The current browser is global and points at a member of this fixture, so it must be cleared
    // before that member is destroyed.
    ~PublisherSdkExtrasTest() override { Browser::SetCurrent(nullptr); }

    GameHarness harness;
    RecordingBrowser browser;
    HeadlessPublisherSdk sdk;
};

TEST_P(PublisherSdkExtrasTest, EachChannelSuppliesTheExtrasItsEntryLists) {
    const ChannelCase& c = GetParam();
    // The channel is set on an SDK already built, so the calls below must look up its entry when
    // they are made.
    sdk.settings().channel = c.channel;
    EXPECT_EQ(sdk.PushItemIndex("videolist"), c.videolist);
    EXPECT_EQ(sdk.PushItemIndex("adlist"), c.adlist);
    EXPECT_EQ(sdk.PushItemIndex("otherlist"), -1);
    EXPECT_EQ(sdk.HasExitDialog(), c.exitDialog);
    sdk.OpenMoreGames();
    // The call is made on every channel; where there is nothing to open it must do nothing, and
    // the count stays 0.
    EXPECT_EQ(sdk.moreGamesOpened(), c.moreGames ? 1 : 0);
    sdk.OpenExitDialog();
    EXPECT_EQ(sdk.exitDialogsOpened(), c.exitDialog ? 1 : 0);
    sdk.OpenPrivacyPolicy();
    sdk.OpenUserAgreement();
    EXPECT_EQ(browser.opened().size(), c.policies ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Channels, PublisherSdkExtrasTest,
                         ::testing::Values(ChannelCase{"desktop", -1, -1, false, false, true},
                                           ChannelCase{"oppo", 0, -1, true, false, true},
                                           ChannelCase{"vivo", -1, 0, false, true, true},
                                           ChannelCase{"huawei", -1, -1, false, false, false}));

TEST(PublisherSdkChannelsFileTest, AListedChannelReplacesItsDefaultEntryAndTheTableSurvivesTheFile) {
    std::string error;
    const auto read = PublisherSdkSettings::FromJson(
        R"({"channels":{"oppo":{"pushItems":{"adlist":3},"exitDialog":true},
                        "ad4399":{"moreGames":true,"privacyPolicy":"https://p.example"}}})",
        &error);
    ASSERT_TRUE(read) << error;
    const PublisherSdkSettings::ChannelExtras oppo = read->ExtrasFor("oppo");
    // The file's entry replaces the default one whole instead of merging with it. By default oppo
    // has videolist at 0, more games and a policy page; the file names only adlist and the exit
    // dialog, so the others are gone.
    EXPECT_EQ(oppo.pushItems, (std::map<std::string, int>{{"adlist", 3}}));
    EXPECT_TRUE(oppo.exitDialog);
    EXPECT_FALSE(oppo.moreGames);
    EXPECT_TRUE(oppo.privacyPolicy.empty());
    EXPECT_TRUE(read->ExtrasFor("ad4399").moreGames);
    // Channels the file leaves out keep their defaults.
    EXPECT_TRUE(read->ExtrasFor("vivo").exitDialog);

    // Writing the table out and reading it back must keep both a replaced default and a channel
    // the file added.
    const auto again = PublisherSdkSettings::FromJson(read->ToJson(), &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->ExtrasFor("oppo").pushItems, oppo.pushItems);
    EXPECT_EQ(again->ExtrasFor("ad4399").privacyPolicy, "https://p.example");
}

TEST(PublisherSdkChannelsFileTest, AMalformedEntryNamesItsPath) {
    struct Bad {
        const char* text;
        const char* path;
    };
    // In order: a string where a number belongs, a number where a boolean belongs, an unknown key,
    // and an array in place of the channel object. An unknown key is an error, so a misspelt
    // setting is not silently ignored.
    for (const Bad& bad : {Bad{R"({"channels":{"oppo":{"pushItems":{"videolist":"x"}}}})",
                               "channels.oppo.pushItems.videolist"},
                           Bad{R"({"channels":{"oppo":{"moreGames":1}}})", "channels.oppo.moreGames"},
                           Bad{R"({"channels":{"oppo":{"colour":1}}})", "channels.oppo.colour"},
                           Bad{R"({"channels":[]})", "channels"}}) {
        std::string error;
        EXPECT_FALSE(PublisherSdkSettings::FromJson(bad.text, &error)) << bad.text;
        // The dotted path may stand anywhere in the message; the rest of the wording is left open.
        EXPECT_NE(error.find(bad.path), std::string::npos) << error;
    }
}

}  // namespace
