/*
 * Drives the real skins controller through its static events and checks three things after it: the
 * journal of raised events, the stored preferences and the gold balance. A typical test seeds the
 * preferences, calls Launch(), clears the journal, raises a request and steps the harness clock
 * past the delay the controller waits. Preferences have to be written before Launch(), since that
 * is when the stored lists and selections are read. Parameterized suites cover prices and the
 * parsing of stored lists; single tests cover gold unlocks, the video unlock, selection and the
 * looks worn.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "economy/SkinWidget.h"
#include "economy/SkinsFixture.h"
#include "economy/UnlockSkinButton.h"
#include "flow/StagesController.h"
#include "platform/math/Random.h"

namespace {

using Entries = std::vector<std::string>;

class SkinsControllerTest : public SkinsFixture {};

// --- pricing ---

struct PriceCase {
    const char* stored;      // "UnlockedTeeth"
    // Indexed by how many gold skins are owned, not by skin id. The same list can be shorter than
    // the number of skins, in which case the index wraps.
    std::vector<int> costs;  // the tooth price list
    int expected;
};

// GoogleTest finds this by the argument's type when it prints a parameter, so a failing case is
// named by its stored list instead of by raw bytes. It has to stay in the same namespace as
// PriceCase for that lookup to work.
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << "\"" << c.stored << "\"";
}

class PricingTest : public SkinsFixture, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PricingTest, ThePriceIsTheEntryOfTheOwnedGoldSkinsCountWrappingRoundAndZeroWhenSoldOut) {
    Prefs::SetString("UnlockedTeeth", GetParam().stored);
    config.teethSkinsCosts = GetParam().costs;
    SkinsController& skins = Launch();
    EXPECT_EQ(skins.GetCurrentSkinCost(SkinType::Tooth), GetParam().expected);
    // Only() returns a vector, so this also demands that launching raised a single tooth price.
    EXPECT_EQ(journal.Only("price Tooth"), Entries{"price Tooth " + std::to_string(GetParam().expected)});
}

// Entry n is the price while n gold skins are owned. The last entry, index 8, is met when all
// eight gold skins are owned, and its 0 means nothing is left to buy.
const std::vector<int> longList{0, 100, 200, 300, 400, 500, 600, 700, 0};
// Three entries force the index to wrap. Eight owned skins would give 8 mod 3 = 2, a price of 30,
// so the sold out check has to come before the list is consulted.
const std::vector<int> shortList{10, 20, 30};

INSTANTIATE_TEST_SUITE_P(
    Skins, PricingTest,
    ::testing::Values(PriceCase{"0", longList, 100},                 // a fresh install: the second entry
                      PriceCase{"0;3", longList, 200},               //
                      PriceCase{"0;3;8", longList, 200},             // the video skin is not counted
                      PriceCase{"0;1;2;3", shortList, 20},           // four owned: entry 4 mod 3
                      PriceCase{"0;1;2;3;4;5;6;7", longList, 0},     // sold out by the list
                      PriceCase{"0;1;2;3;4;5;6;7", shortList, 0},    // sold out, though the list wraps to 30
                      PriceCase{"0;1;2;3;4;5;6;7;8", shortList, 0},  //
                      PriceCase{"0", {}, 0}));                       // no list: nothing for sale

TEST_F(SkinsControllerTest, AFreshInstallOwnsAndWearsSkinZeroOfEveryKindAndAnnouncesItBeforeTheFirstFrame) {
    SkinsController& skins = Launch();
    // The order matters to listeners: the prices of all three kinds come first, then the owned
    // list and the selection of one kind after another. With one skin owned, the price is entry 1
    // of the list, which is 100.
    EXPECT_EQ(journal.entries, (Entries{"price Tooth 100", "price Gem 100", "price Chair 100",
                                        "changed Tooth 0", "selected Tooth 0", "changed Gem 0",
                                        "selected Gem 0", "changed Chair 0", "selected Chair 0"}));
    EXPECT_EQ(skins.GetCurrentToothMaterial(), config.teethSkins[0]);
    EXPECT_EQ(skins.GetCurrentGemObject(), config.gemsSkins[0]);
    EXPECT_EQ(skins.GetCurrentChairSprite(), config.chairSkins[0]);
    EXPECT_FALSE(Prefs::HasKey("UnlockedTeeth")) << "nothing is written before something changes";
}

// --- the stored lists ---

struct StoredCase {
    // Written to the preferences as it stands, before the controller exists.
    const char* stored;
    std::vector<int> kept;
    // Whether launching must log a complaint about the stored list. Adding the missing skin 0 is
    // not a reason to complain, as the case "4" shows.
    bool logged;
};

void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << "\"" << c.stored << "\"";
}

class StoredListTest : public SkinsFixture, public ::testing::WithParamInterface<StoredCase> {};

// Parsing works entry by entry: one bad entry costs that entry and not the whole list. For
// "0;x;;3" the letter and the blank are dropped and {0, 3} remains.
TEST_P(StoredListTest, KeepsTheIdsThatParseEachOnceAndLogsTheRest) {
    Prefs::SetString("UnlockedGems", GetParam().stored);
    SkinsController& skins = Launch();
    EXPECT_EQ(skins.GetSkinsIds(SkinType::Gem), GetParam().kept);
    EXPECT_EQ(Logged("the stored \"UnlockedGems\""), GetParam().logged);
    // The cleaned list lives in memory at this point, and the preference still holds the original
    // text.
    EXPECT_EQ(Prefs::GetString("UnlockedGems"), GetParam().stored)
        << "a bad stored list is left for its owner";
}

// The fixture has nine looks per kind, so ids run from 0 to 8 and 9 is the first one out of range.
// In the last case neither 2.5 nor 3 with a space before it counts as an id, which leaves skin 0
// alone.
INSTANTIATE_TEST_SUITE_P(Skins, StoredListTest,
                         ::testing::Values(StoredCase{"0;x;;3", {0, 3}, true},      //
                                           StoredCase{"0;3;3;5", {0, 3, 5}, true},  // repeats
                                           StoredCase{"", {0}, true},               // empty
                                           StoredCase{"5;0;2", {5, 0, 2}, false},   // unlock order is kept
                                           StoredCase{"4", {0, 4}, false},          // 0 is owned anyway
                                           StoredCase{"0;9;-1;2", {0, 2}, true},    // no such skins
                                           StoredCase{"0;2.5; 3", {0}, true}));

TEST_F(SkinsControllerTest, AStoredSelectionOfALockedSkinFallsBackToSkinZero) {
    Prefs::SetString("UnlockedTeeth", "0;2");
    // Skin 5 exists but is missing from the owned list "0;2". The chair selection of 2 is the
    // counterpart that is owned and must survive.
    Prefs::SetInt("SelectedToothSkin", 5);
    Prefs::SetInt("SelectedChairSkin", 2);
    Prefs::SetString("UnlockedChairs", "0;2");
    SkinsController& skins = Launch();
    EXPECT_EQ(skins.GetSelectedSkinId(SkinType::Tooth), 0);
    EXPECT_EQ(skins.GetSelectedSkinId(SkinType::Chair), 2);
    EXPECT_TRUE(Logged("\"SelectedToothSkin\" (5) is not an unlocked skin"));
}

// --- the gold unlock ---

TEST_F(SkinsControllerTest, AGoldUnlockIsPaidAndStoredWhenItCompletesAfterOneAndAHalfSeconds) {
    SkinsController& skins = Launch(250);
    // Launching has already filled the journal, so it is emptied to let the exact comparison below
    // see the request alone.
    journal.entries.clear();
    UnlockSkinButton::UnlockRandomSkinRequested.Raise(SkinType::Tooth);
    ASSERT_EQ(journal.entries, Entries{"started Tooth"});
    // The drawn skin joins the end of the owned list as soon as the request is raised. Payment,
    // storing and the "unlocked" event wait for the completion, so the tests can learn the random
    // id early.
    const int drawn = skins.GetSkinsIds(SkinType::Tooth).back();
    EXPECT_NE(drawn, 0);
    EXPECT_NE(drawn, SkinsController::videoSkinId);

    // The two steps bracket the delay of 1.5 seconds: 1.4 is still short of it, and 1.4 + 0.2 =
    // 1.6 is past it.
    harness.StepSeconds(1.4f);
    EXPECT_EQ(Balance(), 250) << "nothing is paid before the unlock completes";
    EXPECT_FALSE(Prefs::HasKey("UnlockedTeeth")) << "nor stored";

    harness.StepSeconds(0.2f);
    const std::string id = std::to_string(drawn);
    EXPECT_EQ(journal.Only("unlocked"), Entries{"unlocked Tooth " + id + " 100"});
    EXPECT_EQ(journal.Only("selected"), Entries{"selected Tooth " + id});
    // Two gold skins are owned now, so the next price is entry 2, which is 200. The one just paid
    // was entry 1, which turns 250 gold into 150.
    EXPECT_EQ(journal.Only("price Tooth"), Entries{"price Tooth 200"});
    EXPECT_EQ(Balance(), 150);
    EXPECT_EQ(Prefs::GetInt("Gold"), 150);
    EXPECT_EQ(Prefs::GetString("UnlockedTeeth"), "0;" + id);
    EXPECT_EQ(Prefs::GetInt("SelectedToothSkin"), drawn);
    EXPECT_EQ(skins.GetCurrentToothMaterial(), config.teethSkins[static_cast<size_t>(drawn)]);
}

TEST_F(SkinsControllerTest, UnlocksAreStoredInUnlockOrderJoinedBySemicolons) {
    Prefs::SetString("UnlockedTeeth", "0;1;2;4;6;7");  // 3 and 5 are left to draw
    // Enough for both draws: with six and then seven skins owned the prices are 600 and 700.
    Launch(10000);
    for (int unlock = 0; unlock < 2; ++unlock) {
        UnlockSkinButton::UnlockRandomSkinRequested.Raise(SkinType::Tooth);
        // Each unlock has to finish before the next request, because a request made while one of
        // the same kind is pending is ignored.
        harness.StepSeconds(1.6f);
    }
    const std::string stored = Prefs::GetString("UnlockedTeeth");
    // The draw is random, so both orders are right. A sorted list such as "0;1;2;3;4;5;6;7" is
    // not, as new ids belong at the end.
    EXPECT_TRUE(stored == "0;1;2;4;6;7;3;5" || stored == "0;1;2;4;6;7;5;3") << stored;
}

TEST_F(SkinsControllerTest, TheGoldIsTakenAtThePriceOfTheMomentTheUnlockCompletes) {
    SkinsController& skins = Launch(1000);
    UnlockSkinButton::UnlockRandomSkinRequested.Raise(SkinType::Gem);
    harness.StepSeconds(0.5f);
    // The price for one owned skin goes from 100 to 350 while the unlock is pending, 0.5 seconds
    // into its 1.5. The completion charges 350, leaving 1000 - 350 = 650, and the next price is
    // then entry 2, 900.
    config.gemsSkinsCosts = {0, 350, 900};
    skins.DefineSkinsCosts();
    harness.StepSeconds(1.1f);
    // An entry reads "unlocked Gem <id> <cost>" and the id is random, so only the text after the
    // last space is compared.
    EXPECT_EQ(journal.Only("unlocked").back().substr(journal.Only("unlocked").back().rfind(' ') + 1), "350");
    EXPECT_EQ(Balance(), 650);
    EXPECT_EQ(skins.GetCurrentSkinCost(SkinType::Gem), 900);
}

TEST_F(SkinsControllerTest, AnUnlockTheBalanceCannotPayIsRefusedBeforeAnythingIsUnlocked) {
    // One gold short of the first price of 100, the closest balance that must be refused.
    SkinsController& skins = Launch(99);
    journal.entries.clear();
    UnlockSkinButton::UnlockRandomSkinRequested.Raise(SkinType::Chair);
    harness.StepSeconds(2);
    // Even "started" is missing, so a refused request gives listeners no unlock to wait for.
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(skins.GetSkinsIds(SkinType::Chair), std::vector<int>{0});
    EXPECT_EQ(Balance(), 99);
    EXPECT_FALSE(Prefs::HasKey("UnlockedChairs"));
}

TEST_F(SkinsControllerTest, AnUnlockWhosePriceTheBalanceNoLongerCoversWhenItCompletesIsTakenBack) {
    SkinsController& skins = Launch(100);
    // Stored on purpose, so that the last check, whose default is -1, tells a kept 0 from a
    // missing key.
    Prefs::SetInt("SelectedToothSkin", 0);
    UnlockSkinButton::UnlockRandomSkinRequested.Raise(SkinType::Tooth);
    // The request was accepted with exactly 100 gold. Dropping to 40 while it is pending makes the
    // second check, the one at completion, fail.
    GoldController::Instance()->SetGoldAmount(40);
    journal.entries.clear();
    harness.StepSeconds(1.6f);
    EXPECT_TRUE(journal.Only("unlocked").empty());
    // Taking the skin back announces the owned list and the selection again, so listeners return
    // to skin 0. The journal was cleared after the request, which means both entries come from the
    // completion.
    EXPECT_EQ(journal.Only("changed"), Entries{"changed Tooth 0"});
    EXPECT_EQ(journal.Only("selected"), Entries{"selected Tooth 0"});
    EXPECT_EQ(skins.GetSkinsIds(SkinType::Tooth), std::vector<int>{0});
    EXPECT_EQ(Balance(), 40);
    EXPECT_FALSE(Prefs::HasKey("UnlockedTeeth"));
    EXPECT_EQ(Prefs::GetInt("SelectedToothSkin", -1), 0);
}

TEST_F(SkinsControllerTest, ASecondRequestWhileAnUnlockOfTheKindCompletesIsIgnored) {
    SkinsController& skins = Launch(1000);
    UnlockSkinButton::UnlockRandomSkinRequested.Raise(SkinType::Tooth);
    UnlockSkinButton::UnlockRandomSkinRequested.Raise(SkinType::Tooth);
    harness.StepSeconds(1.6f);
    EXPECT_EQ(journal.Only("unlocked").size(), 1u);
    EXPECT_EQ(skins.GetSkinsIds(SkinType::Tooth).size(), 2u);
    // 1000 - 100: one price was taken for the two requests.
    EXPECT_EQ(Balance(), 900);
}

TEST_F(SkinsControllerTest, ASoldOutKindUnlocksNothing) {
    // Ids 0 to 7 are the gold skins. The video skin, 8, is still locked here, and that must not
    // make the kind look unfinished to a gold request.
    Prefs::SetString("UnlockedGems", "0;1;2;3;4;5;6;7");
    SkinsController& skins = Launch(100000);
    journal.entries.clear();
    UnlockSkinButton::UnlockRandomSkinRequested.Raise(SkinType::Gem);
    harness.StepSeconds(2);
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(skins.GetSkinsIds(SkinType::Gem).size(), 8u);
    EXPECT_EQ(Balance(), 100000);
}

// Sixty seeded draws are made from the six gold skins left after 0 and 2. An even draw would meet
// each about ten times, and the fixed seeds make the outcome repeatable.
TEST_F(SkinsControllerTest, TheGoldUnlockDrawsEveryLockedGoldSkinAndNeverTheVideoSkin) {
    std::vector<int> seen(9, 0);
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Random::InitState(seed);
        // The previous round stored its gold in the preferences, so they are wiped before the same
        // starting list is written again.
        Prefs::DeleteAll();
        Prefs::SetString("UnlockedTeeth", "0;2");
        SkinsController& skins = Launch(1000);
        UnlockSkinButton::UnlockRandomSkinRequested.Raise(SkinType::Tooth);
        // Read without stepping the clock, since the drawn id is in the list before the unlock
        // completes.
        ++seen[static_cast<size_t>(skins.GetSkinsIds(SkinType::Tooth).back())];
        // The old controllers are destroyed and a frame passes before the next launch, so that one
        // controller answers the next request.
        for (GameObject* root : scene.rootObjects()) Destroy(*root);
        harness.Step();
    }
    for (int id : {1, 3, 4, 5, 6, 7}) EXPECT_GT(seen[static_cast<size_t>(id)], 0) << "skin " << id;
    for (int id : {0, 2, 8}) EXPECT_EQ(seen[static_cast<size_t>(id)], 0) << "skin " << id;
}

// --- the rewarded video ---

TEST_F(SkinsControllerTest, TheVideoSkinUnlocksAfterTheAdAndThreeSecondsForNothingLeavingThePrices) {
    SkinsController& skins = Launch(500);
    journal.entries.clear();
    SkinWidget::RequestSkinUnlockForRV.Raise(SkinType::Tooth, 8);
    EXPECT_EQ(journal.entries, Entries{"ad started"});
    harness.StepSeconds(5.1f);  // the simulated ad's countdown
    EXPECT_EQ(journal.entries, (Entries{"ad started", "ad completed"})) << "no SkinUnlockingStarted for it";
    // Unlike a gold unlock, which is stored when it is paid for, this one is stored before its
    // showing ends. Quitting during the three seconds after the ad would otherwise lose the
    // reward.
    EXPECT_EQ(Prefs::GetString("UnlockedTeeth"), "0;8") << "an earned skin is stored at once";
    harness.StepSeconds(2.8f);
    EXPECT_TRUE(journal.Only("unlocked").empty());
    harness.StepSeconds(0.3f);
    EXPECT_EQ(journal.Only("unlocked"), Entries{"unlocked Tooth 8 0"});
    // The price is announced again but stays at entry 1, because skin 8 does not count as a gold
    // skin.
    EXPECT_EQ(journal.Only("price Tooth"), Entries{"price Tooth 100"});
    EXPECT_EQ(skins.GetSelectedSkinId(SkinType::Tooth), 8);
    EXPECT_EQ(Balance(), 500);
}

TEST_F(SkinsControllerTest, ADeclinedVideoUnlocksNothingAndRaisesOnlyThePurchaseStart) {
    SkinsController& skins = Launch();
    // The scripted outcome applies to this placement, so the ad starts but ends without a reward.
    sdk.ScriptResult(SkinsController::videoPlacement, PublisherSdk::adFailed);
    journal.entries.clear();
    SkinWidget::RequestSkinUnlockForRV.Raise(SkinType::Chair, 8);
    harness.StepSeconds(6);
    EXPECT_EQ(journal.entries, Entries{"ad started"});
    EXPECT_EQ(skins.GetSkinsIds(SkinType::Chair), std::vector<int>{0});
    EXPECT_FALSE(Prefs::HasKey("UnlockedChairs"));
}

TEST_F(SkinsControllerTest, OnlyTheVideoSkinIsOfferedForAVideo) {
    SkinsController& skins = Launch();
    journal.entries.clear();
    // Skin 3 is sold for gold. The request must be dropped before an ad starts, hence the empty
    // journal.
    SkinWidget::RequestSkinUnlockForRV.Raise(SkinType::Tooth, 3);
    // Longer than the ad and the wait after it, about 8 seconds together in the video test above,
    // so a late unlock would still be caught.
    harness.StepSeconds(9);
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(skins.GetSkinsIds(SkinType::Tooth), std::vector<int>{0});
}

// --- selection and looks ---

TEST_F(SkinsControllerTest, SelectingAnOwnedSkinWearsAndStoresItAndALockedOneIsRefused) {
    Prefs::SetString("UnlockedGems", "0;4");
    SkinsController& skins = Launch();
    const Template* worn = nullptr;
    // Subscribed after Launch(), so the look announced at launch does not reach it and a non-null
    // pointer proves the later selection.
    Subscription look =
        SkinsController::GemSkinObjectChanged.Subscribe([&](const Template* gem) { worn = gem; });
    SkinWidget::RequestSkinSelected.Raise(SkinType::Gem, 4);
    EXPECT_EQ(worn, config.gemsSkins[4]);
    EXPECT_EQ(Prefs::GetInt("SelectedGemSkin"), 4);
    // Skin 6 is not in "0;4". The refusal must leave both the selected id and the worn object at
    // 4.
    SkinWidget::RequestSkinSelected.Raise(SkinType::Gem, 6);
    EXPECT_EQ(skins.GetSelectedSkinId(SkinType::Gem), 4);
    EXPECT_EQ(worn, config.gemsSkins[4]);
}

TEST_F(SkinsControllerTest, EveryStageStartWearsTheSelectedLooksAgain) {
    Prefs::SetString("UnlockedTeeth", "0;6");
    Prefs::SetInt("SelectedToothSkin", 6);
    SkinsController& skins = Launch();
    std::vector<const Material*> worn;
    Subscription look =
        SkinsController::ToothMaterialChanged.Subscribe([&](Material* m) { worn.push_back(m); });
    StageConfig stage;
    StagesController::StageStarted.Raise(0, &stage);
    // Exactly one entry: the stage start announces the tooth look once, though the selection has
    // not changed.
    EXPECT_EQ(worn, std::vector<const Material*>{config.teethSkins[6]});
    // The spot color on a gem is picked by the selected tooth skin, 6, and not by the gem skin,
    // which is still 0 here.
    EXPECT_EQ(skins.GetCurrentGemSpotColor(), config.teethSpotColorsForGems[6]);
}

}  // namespace
