/*
 * Checks the shop's views against the events of the skins controller: the skin tile, the unlock
 * button, the price label, and the badge that also sets the shop button wiggling. A test builds
 * the few objects it needs in a ConstructionScope, runs a frame, then raises SkinsController's
 * static events by hand and reads the views at once. The events carry a skin type: a tile, unlock
 * button or label answers to its own type, while the badge weighs several. Where gold matters, a
 * real controller starts from the balance in Prefs.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "economy/OpenShopButton.h"
#include "economy/SkinCostLabel.h"
#include "economy/SkinReadyToUnlockNotification.h"
#include "economy/SkinWidget.h"
#include "economy/SkinsFixture.h"
#include "economy/UnlockSkinButton.h"
#include "flow/FontMrg.h"
#include "flow/Window.h"
#include "platform/content/TextAsset.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// A tile as the shop builds it: its looks are children of the widget's object, under a page window.
struct Tile {
    GameObject* object = nullptr;
    SkinWidget* widget = nullptr;
    GameObject* locked = nullptr;
    GameObject* lockedAd = nullptr;
    GameObject* unlocked = nullptr;
    GameObject* selected = nullptr;
    Button* button = nullptr;
};

class ShopViewsTest : public SkinsFixture {
protected:
    Tile MakeTile(int id) {
        ConstructionScope construction(scene);
        GameObject& page = scene.CreateGameObject("Page");
        page.AddComponent<CanvasGroup>();
        page.AddComponent<Window>();
        Tile tile;
        tile.object = &scene.CreateGameObject("Tile", &page.transform());
        tile.button = &tile.object->AddComponent<Button>();
        auto part = [&](const char* name) {
            return &scene.CreateGameObject(name, &tile.object->transform());
        };
        tile.locked = part("Locked");
        tile.lockedAd = part("LockedAd");
        tile.unlocked = part("Unlocked");
        tile.selected = part("Selected");
        tile.widget = &tile.object->AddComponent<SkinWidget>();
        // The id, type and looks are filled in before the construction ends, so no frame runs with
        // them unset.
        tile.widget->id = id;
        tile.widget->type = SkinType::Tooth;
        tile.widget->lockedState = tile.locked;
        tile.widget->lockedAdState = tile.lockedAd;
        tile.widget->unlockedState = tile.unlocked;
        tile.widget->selectedState = tile.selected;
        return tile;
    }

    // The badge under a shop button, both woken with the balance given.
    SkinReadyToUnlockNotification& MakeBadge(int balance, OpenShopButton** button) {
        // Stored before the controller is made, since that is where its opening balance comes
        // from.
        Prefs::SetInt("Gold", balance);
        ConstructionScope construction(scene);
        scene.CreateGameObject("Gold").AddComponent<GoldController>();
        GameObject& shop = scene.CreateGameObject("Shop");
        shop.AddComponent<Button>();
        *button = &shop.AddComponent<OpenShopButton>();
        GameObject& badge = scene.CreateGameObject("Badge", &shop.transform());
        badge.AddComponent<CanvasGroup>();
        return badge.AddComponent<SkinReadyToUnlockNotification>();
    }

    void SetFeatures(bool chairs, bool improvedButton) {
        // Replaces the whole list, so both flags are given together; a second call would not add
        // to the first.
        features.featuresList = {{"unlocking_chairs", chairs}, {"improved_store_button", improvedButton}};
    }
};

// --- the skin tile ---

struct TileCase {
    const char* what;
    int id;
    std::vector<int> unlocked;
    bool videoReady;
    // The first flag is the tile itself, the next three are its looks, of which one is on in each
    // case below, and the last is whether the button takes presses.
    bool shown, locked, lockedAd, owned, pressable;
};

void PrintTo(const TileCase& c, std::ostream* os) {
    *os << c.what;
}

class TileStateTest : public ShopViewsTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(TileStateTest, TheTileShowsTheStateItsSkinIsIn) {
    const TileCase& c = GetParam();
    // Whether a video is ready is settled before the tile exists, so the tile meets it from its
    // first update.
    sdk.settings().placements["skin"].ready = c.videoReady;
    Tile tile = MakeTile(c.id);
    harness.Step();
    SkinsController::UnlockedSkinsChanged.Raise(SkinType::Tooth, c.unlocked);
    // activeSelf is an object's own flag, apart from its parent's. That is why the fourth case
    // expects a hidden tile whose video look is nevertheless on.
    EXPECT_EQ(tile.object->activeSelf(), c.shown);
    EXPECT_EQ(tile.locked->activeSelf(), c.locked);
    EXPECT_EQ(tile.lockedAd->activeSelf(), c.lockedAd);
    EXPECT_EQ(tile.unlocked->activeSelf(), c.owned);
    EXPECT_EQ(tile.button->interactable, c.pressable);
    EXPECT_EQ(tile.widget->isUnlocked(), c.owned);
}

// Skin 3 is sold for gold and skin 8 for a video. A locked gold skin cannot be pressed, as it is
// bought with the unlock button, while a locked video skin can, because the press asks for the
// video. Without a video the locked tile disappears, but an owned skin 8 stays, since it no longer
// needs one.
INSTANTIATE_TEST_SUITE_P(
    Shop, TileStateTest,
    ::testing::Values(
        TileCase{"locked", 3, {0}, true, true, true, false, false, false},
        TileCase{"unlocked", 3, {0, 3}, true, true, false, false, true, true},
        TileCase{"video locked", 8, {0}, true, true, false, true, false, true},
        TileCase{"video locked without a video", 8, {0}, false, false, false, true, false, true},
        TileCase{"video unlocked without a video", 8, {0, 8}, false, true, false, false, true, true}));

TEST_F(ShopViewsTest, TheSelectedLookFollowsTheSelectionAndGoesWhileAnUnlockOfTheKindRuns) {
    Tile tile = MakeTile(2);
    harness.Step();
    SkinsController::UnlockedSkinsChanged.Raise(SkinType::Tooth, {0, 2});
    SkinsController::SkinSelected.Raise(SkinType::Tooth, 2);
    EXPECT_TRUE(tile.selected->activeSelf());
    // The gem's id is not 2, so a tile that ignored the type would take this as a selection
    // elsewhere and drop its look.
    SkinsController::SkinSelected.Raise(SkinType::Gem, 5);
    EXPECT_TRUE(tile.selected->activeSelf()) << "another kind's selection";
    SkinsController::SkinUnlockingStarted.Raise(SkinType::Tooth);
    EXPECT_FALSE(tile.selected->activeSelf());
    // The look went off when the unlock started; a selection of skin 4 must not bring it back on
    // the tile of skin 2.
    SkinsController::SkinSelected.Raise(SkinType::Tooth, 4);
    EXPECT_FALSE(tile.selected->activeSelf());
}

TEST_F(ShopViewsTest, APressSelectsAnOwnedSkinAndAsksForTheVideoOfALockedVideoSkin) {
    Tile video = MakeTile(8);
    harness.Step();
    std::vector<std::string> asked;
    // The subscriptions are kept in locals to last for the whole test, and asked is declared
    // before them because the handlers write to it by reference.
    Subscription select = SkinWidget::RequestSkinSelected.Subscribe(
        [&](SkinType, int id) { asked.push_back("select " + std::to_string(id)); });
    Subscription watch = SkinWidget::RequestSkinUnlockForRV.Subscribe(
        [&](SkinType, int id) { asked.push_back("video " + std::to_string(id)); });
    SkinsController::UnlockedSkinsChanged.Raise(SkinType::Tooth, {0});
    // The same press means two things: with 8 missing from the unlocked list it asks for the
    // video, and once 8 is listed it selects the skin.
    video.button->Click();
    SkinsController::UnlockedSkinsChanged.Raise(SkinType::Tooth, {0, 8});
    video.button->Click();
    EXPECT_EQ(asked, (std::vector<std::string>{"video 8", "select 8"}));
}

// --- the unlock button and the price label ---

TEST_F(ShopViewsTest, TheUnlockButtonIsPressableOnlyWhileTheBalanceCoversANonZeroPriceAndNoUnlockRuns) {
    Prefs::SetInt("Gold", 150);
    UnlockSkinButton* unlock = nullptr;
    Button* button = nullptr;
    {
        ConstructionScope construction(scene);
        scene.CreateGameObject("Gold").AddComponent<GoldController>();
        GameObject& object = scene.CreateGameObject("Unlock");
        button = &object.AddComponent<Button>();
        unlock = &object.AddComponent<UnlockSkinButton>();
        unlock->type = SkinType::Gem;
    }
    harness.Step();
    EXPECT_FALSE(button->interactable) << "no price yet";
    // 50 more than the balance of 150, so the button stays off; the later price of exactly 150 is
    // covered and turns it on.
    SkinsController::SkinPriceChanged.Raise(SkinType::Gem, 200);
    EXPECT_FALSE(button->interactable);
    // 150 would cover this price, so a button that ignored the type would switch on here.
    SkinsController::SkinPriceChanged.Raise(SkinType::Tooth, 100);
    EXPECT_FALSE(button->interactable) << "another kind's price";
    SkinsController::SkinPriceChanged.Raise(SkinType::Gem, 150);
    EXPECT_TRUE(button->interactable);
    // The price is still covered, so what turns the button off is the running unlock.
    SkinsController::SkinUnlockingStarted.Raise(SkinType::Gem);
    EXPECT_FALSE(button->interactable);
    // Any balance of zero or more covers a price of 0, so it needs its own check: here it means
    // that nothing is left to sell.
    SkinsController::SkinPriceChanged.Raise(SkinType::Gem, 0);
    EXPECT_FALSE(button->interactable) << "sold out";
}

TEST_F(ShopViewsTest, ThePriceLabelShowsThePriceOrTheTextTablesSoldOutText) {
    TextAsset table;
    // One entry as key=text. The label shows the text after the equals sign when the price is 0.
    table.text = "More coming Soon=更多内容，敬请期待\n";
    Text* text = nullptr;
    {
        ConstructionScope construction(scene);
        scene.CreateGameObject("FontMrg").AddComponent<FontMrg>().objectsInfoListText = &table;
        GameObject& object = scene.CreateGameObject("Cost");
        object.AddComponent<RectTransform>();
        text = &object.AddComponent<Text>();
        object.AddComponent<SkinCostLabel>().type = SkinType::Chair;
    }
    harness.Step();
    SkinsController::SkinPriceChanged.Raise(SkinType::Chair, 450);
    EXPECT_EQ(text->text(), "解锁 $450");
    // A price of 0 must not come out as "$0"; it switches the label to the table's text.
    SkinsController::SkinPriceChanged.Raise(SkinType::Chair, 0);
    EXPECT_EQ(text->text(), "更多内容，敬请期待");
}

// --- the badge and the wiggle ---

struct BadgeCase {
    // Prices are listed in the order they are raised, and 0 stands for a kind that is sold out.
    int tooth, gem, chair, balance;
    bool chairsFeature;
    bool shown;
};

void PrintTo(const BadgeCase& c, std::ostream* os) {
    *os << "prices " << c.tooth << "/" << c.gem << "/" << c.chair << " balance " << c.balance
        << (c.chairsFeature ? " with chairs" : "");
}

class BadgeTest : public ShopViewsTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(BadgeTest, ShowsWhileTheBalanceCoversAPriceOfTheKindsItCounts) {
    const BadgeCase& c = GetParam();
    // Set before the badge is made, so badge and button start with the features of the case.
    SetFeatures(c.chairsFeature, true);
    OpenShopButton* button = nullptr;
    SkinReadyToUnlockNotification& badge = MakeBadge(c.balance, &button);
    harness.Step();
    // The prices arrive one by one, so the badge has to remember those of the other kinds. With
    // 200/0/0 and a balance of 200 the first price shows it, and the two zeros after it must not
    // hide it again.
    SkinsController::SkinPriceChanged.Raise(SkinType::Tooth, c.tooth);
    SkinsController::SkinPriceChanged.Raise(SkinType::Gem, c.gem);
    SkinsController::SkinPriceChanged.Raise(SkinType::Chair, c.chair);
    EXPECT_EQ(badge.isShowing(), c.shown);
    // The badge is hidden through its canvas group: transparent, and not blocking raycasts, so
    // that unseen it does not catch presses meant for the button it sits on.
    const CanvasGroup* group = badge.GetComponent<CanvasGroup>();
    EXPECT_EQ(group->alpha, c.shown ? 1.0f : 0.0f);
    EXPECT_EQ(group->blocksRaycasts, c.shown);
    EXPECT_EQ(button->isAnimating(), c.shown);
}

// The limits are covered from both sides: a balance of 300 meets a price of 300, while 199 misses
// 200 by one. A chair at 50 counts with the chairs feature and is ignored without it.
INSTANTIATE_TEST_SUITE_P(Shop, BadgeTest,
                         ::testing::Values(BadgeCase{0, 300, 0, 100, false, false},   // teeth sold out
                                           BadgeCase{0, 300, 0, 300, false, true},    //
                                           BadgeCase{0, 0, 50, 100, false, false},    // chairs not counted
                                           BadgeCase{0, 0, 50, 100, true, true},      //
                                           BadgeCase{0, 0, 0, 1000, true, false},     // all sold out
                                           BadgeCase{200, 0, 300, 199, true, false},  //
                                           BadgeCase{200, 0, 0, 200, false, true}));

TEST_F(ShopViewsTest, WithoutTheImprovedStoreButtonTheShopButtonNeverWiggles) {
    SetFeatures(false, false);
    OpenShopButton* button = nullptr;
    SkinReadyToUnlockNotification& badge = MakeBadge(500, &button);
    harness.Step();
    SkinsController::SkinPriceChanged.Raise(SkinType::Tooth, 100);
    // Long enough for a wiggle to have turned the button, so the rotation check below means
    // something. The badge itself does not depend on this feature.
    harness.StepSeconds(0.3f);
    EXPECT_TRUE(badge.isShowing());
    EXPECT_FALSE(button->isAnimating());
    EXPECT_NEAR(button->transform().rotation().eulerAngles().z, 0, 1e-3);
}

TEST_F(ShopViewsTest, TheBadgeTellsTheStudioNotificationOnlyOnceTheBalanceIsAboveZero) {
    SetFeatures(false, false);
    std::vector<bool> told;
    Subscription listen = SkinReadyToUnlockNotification::StudioUpgradeNotification.Subscribe(
        [&](bool shown) { told.push_back(shown); });
    OpenShopButton* button = nullptr;
    // Starts at a balance of 0, the one state in which the badge keeps silent towards the studio
    // notification.
    MakeBadge(0, &button);
    harness.Step();
    SkinsController::SkinPriceChanged.Raise(SkinType::Tooth, 100);
    // The price was evaluated, but nothing was sent, not even a false.
    EXPECT_TRUE(told.empty());
    // The badge also reacts to the balance, without a frame in between: 120 covers the remembered
    // price of 100, and a single true goes out.
    GoldController::Instance()->AddGold(120);
    EXPECT_EQ(told, std::vector<bool>{true});
}

}  // namespace
