/*
 * Checks how finished stages turn into studio upgrades and how the decorations, the reward window,
 * the labels and the gold bonus follow. Tests raise the stage events directly, with no stages
 * controller present, and read the result from a journal, the preferences or the widgets. A
 * successful stage adds a point; reaching the cost buys the next upgrade at once, but decorations
 * and the window show it at the next stage request. Saved progress has to be written to the
 * preferences before the controller is created.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/GoldConfig.h"
#include "economy/GoldController.h"
#include "economy/StudioUpgradeGoldMultiplierLabel.h"
#include "economy/StudioUpgradeProgressBarController.h"
#include "economy/StudioUpgradeProgressLabelController.h"
#include "economy/StudioUpgradeSpriteController.h"
#include "economy/StudioUpgradedWindow.h"
#include "economy/StudioUpgradesConfig.h"
#include "economy/StudioUpgradesController.h"
#include "flow/StagesController.h"
#include "flow/Window.h"
#include "game/FeaturesListConfig.h"
#include "game/StageConfig.h"
#include "platform/di/Container.h"
#include "platform/events/Subscription.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace {

// What the studio controller raises, in order: "progress 1/3", "hide", "upgraded 0 new", "level 1",
// "doubled 1"; upgrades are named by their index in the list.
class StudioJournal {
public:
    // Keeps a reference to the configuration, which must outlive the journal. The fixture declares
    // it earlier for that reason.
    explicit StudioJournal(const StudioUpgradesConfig& config) : _config(config) {
        _subscriptions.push_back(
            StudioUpgradesController::ProgressChanged.Subscribe([this](int points, int cost) {
                entries.push_back("progress " + std::to_string(points) + "/" + std::to_string(cost));
            }));
        _subscriptions.push_back(
            StudioUpgradesController::RequestProgressHide.Subscribe([this] { entries.push_back("hide"); }));
        _subscriptions.push_back(StudioUpgradesController::StudioUpgraded.Subscribe(
            [this](const StudioUpgrade& upgrade, bool isNew) {
                entries.push_back("upgraded " + Index(upgrade) + (isNew ? " new" : " saved"));
            }));
        _subscriptions.push_back(StudioUpgradesController::StudioLevelChanged.Subscribe(
            [this](int level) { entries.push_back("level " + std::to_string(level)); }));
        _subscriptions.push_back(StudioUpgradesController::UpgradeDoubled.Subscribe(
            [this](const StudioUpgrade& upgrade) { entries.push_back("doubled " + Index(upgrade)); }));
    }

    std::vector<std::string> entries;

private:
    // Compares addresses, not contents, so it also checks that the controller passes the list's
    // own element. A copy of an upgrade would be written as "?".
    std::string Index(const StudioUpgrade& upgrade) const {
        for (size_t i = 0; i < _config.Upgrades.size(); ++i) {
            if (&_config.Upgrades[i] == &upgrade) return std::to_string(i);
        }
        return "?";
    }

    const StudioUpgradesConfig& _config;
    std::vector<Subscription> _subscriptions;
};

// Upgrades of costs 3 and 5: the first shows decoration 1, the second shows 2 and hides 1.
class StudioUpgradesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each entry gives the cost, the decoration to show, the decoration to hide and the
        // picture for the window. The decorations used here have ids 1 and 2, so the 0 in the
        // first entry hides neither.
        config.Upgrades = {{3, 1, 0, &first}, {5, 2, 1, &second}};
        // Each level adds a tenth, so level 1 gives a multiplier of 1.1.
        gold.upgradePerLevelGoldMultiplier = 0.1f;
        container.BindInstance<StudioUpgradesConfig>(&config);
        container.BindInstance<GoldConfig>(&gold);
        scene.SetContainer(&container);
    }

    // The controller, woken and past its first frame; the journal then holds what that frame raised.
    StudioUpgradesController& Launch() {
        StudioUpgradesController* controller = nullptr;
        {
            ConstructionScope construction(scene);
            controller = &scene.CreateGameObject("Studio").AddComponent<StudioUpgradesController>();
        }
        harness.Step();
        return *controller;
    }

    // Ends a stage the way a run would. The index is always 0, because the tests depend on the
    // result and not on which stage it was.
    void Finish(bool success, bool skipped = false) {
        StagesController::StageFinished.Raise(0, success, skipped);
    }
    // Asks for the next stage, the moment at which decorations and the window take up what was
    // bought since the last request.
    void Spawn() { StagesController::RequestStageSpawn.Raise(0, &stage); }

    Sprite first{"First"};
    Sprite second{"Second"};
    StudioUpgradesConfig config;
    GoldConfig gold;
    StageConfig stage;
    Container container;
    GameHarness harness;
    // Bound to the harness above and so declared after it. The configurations and the container
    // come earlier still, which lets them outlive the scene's controllers.
    Scene& scene = harness.EmptyScene();
    StudioJournal journal{config};
};

TEST_F(StudioUpgradesTest, AFreshInstallStartsAtLevelZeroWithNoPoints) {
    StudioUpgradesController& studio = Launch();
    // The level is announced before the progress, and the cost shown is that of the first upgrade.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"level 0", "progress 0/3"}));
    EXPECT_EQ(studio.currentUpgradeLevel(), 0);
    EXPECT_EQ(studio.currentUpgradePoints(), 0);
}

TEST_F(StudioUpgradesTest, ThreeSuccessesBuyTheFirstUpgradeAndTheFourthCountsTowardTheSecond) {
    StudioUpgradesController& studio = Launch();
    journal.entries.clear();
    Finish(true);
    Finish(true);
    Finish(true);
    // The full bar, 3/3, is announced before the purchase empties it. The reset still names the
    // old cost, 0/3, because the level has not moved yet; the new cost appears with the next
    // success as 1/5.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"progress 1/3", "progress 2/3", "progress 3/3",
                                                         "progress 0/3", "upgraded 0 new", "level 1"}));
    // The default of -1 separates a stored value from a missing key, which matters most for the
    // points, whose right value is 0.
    EXPECT_EQ(Prefs::GetInt("UpgradeLevel", -1), 1);
    EXPECT_EQ(Prefs::GetInt("UpgradePoints", -1), 0);
    journal.entries.clear();
    Finish(true);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"progress 1/5"}));
    EXPECT_EQ(studio.currentUpgradePoints(), 1);
    EXPECT_EQ(Prefs::GetInt("UpgradePoints", -1), 1);
}

TEST_F(StudioUpgradesTest, AFailureChangesNothingAndASkipCountsAsASuccess) {
    StudioUpgradesController& studio = Launch();
    journal.entries.clear();
    Finish(false);
    EXPECT_TRUE(journal.entries.empty());
    // A failed stage does not write the preferences at all, not even an unchanged 0.
    EXPECT_FALSE(Prefs::HasKey("UpgradePoints"));
    Finish(true, true);
    EXPECT_EQ(studio.currentUpgradePoints(), 1);
}

TEST_F(StudioUpgradesTest, AfterTheLastUpgradeTheProgressIsHiddenAndLaterStagesChangeNothing) {
    Prefs::SetInt("UpgradeLevel", 1);
    // One success short of the second upgrade's cost of 5.
    Prefs::SetInt("UpgradePoints", 4);
    StudioUpgradesController& studio = Launch();
    journal.entries.clear();
    Finish(true);
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"progress 5/5", "progress 0/5", "upgraded 1 new", "level 2"}));
    journal.entries.clear();
    Finish(true);
    Finish(true);
    // With both upgrades bought there is no cost to show, so each further success asks for the
    // progress to be hidden instead of counting a point.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"hide", "hide"}));
    EXPECT_EQ(studio.currentUpgradeLevel(), 2);
}

TEST_F(StudioUpgradesTest, ARestartReplaysTheBoughtUpgradesOldestFirstWithoutANewOne) {
    // Both upgrades are already bought. They are replayed marked as saved, which lets listeners
    // rebuild the studio without celebrating, and "hide" takes the place of a progress entry.
    Prefs::SetInt("UpgradeLevel", 2);
    Launch();
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"upgraded 0 saved", "upgraded 1 saved", "level 2", "hide"}));
}

TEST_F(StudioUpgradesTest, ADoubledRewardBuysOneMoreUpgradeOnlyWhileOneRemains) {
    Launch();
    journal.entries.clear();
    StudioUpgradedWindow::DoubleRewardRequested.Raise();
    // The doubled reward is a free purchase: no points are needed and no progress is announced.
    // "doubled" comes last, after the ordinary purchase events.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"upgraded 0 new", "level 1", "doubled 0"}));
    StudioUpgradedWindow::DoubleRewardRequested.Raise();
    // The second request bought the last upgrade, so this third one finds nothing to buy and the
    // level stays at 2.
    StudioUpgradedWindow::DoubleRewardRequested.Raise();
    EXPECT_EQ(Prefs::GetInt("UpgradeLevel", -1), 2);
}

// --- the decorations ---

struct DecorationCase {
    const char* name;
    // A level of n means that the first n upgrades in the list are owned.
    int savedLevel;      // upgrades bought before the run
    bool buyOneMore;     // the run's stages buy the next one
    bool firstVisible;   // decoration 1
    bool secondVisible;  // decoration 2
};

class StudioDecorationsTest : public StudioUpgradesTest,
                              public ::testing::WithParamInterface<DecorationCase> {};

// Replays the saved upgrades into both decorations and, where asked, buys one more. With level 1
// saved and 4 points, one success buys the second upgrade, which shows decoration 2 and hides
// decoration 1.
TEST_P(StudioDecorationsTest, EachDecorationShowsAsTheLatestUpgradeNamingItSays) {
    const DecorationCase& c = GetParam();
    Prefs::SetInt("UpgradeLevel", c.savedLevel);
    // One point short of the next cost, 2 of 3 or 4 of 5, so a single success completes the
    // purchase.
    if (c.buyOneMore) Prefs::SetInt("UpgradePoints", c.savedLevel == 0 ? 2 : 4);
    std::vector<StudioUpgradeSpriteController*> switches;
    {
        ConstructionScope construction(scene);
        for (int id : {1, 2}) {
            GameObject& root = scene.CreateGameObject("Decoration" + std::to_string(id));
            // The component sits on the root and switches this child. The root itself stays
            // active, so the component can go on listening while its decoration is hidden.
            scene.CreateGameObject("Look", &root.transform());
            auto& decoration = root.AddComponent<StudioUpgradeSpriteController>();
            decoration.id = id;
            switches.push_back(&decoration);
        }
        // Created in the same scope as the decorations, so they exist when the controller replays
        // the saved upgrades in its first frame.
        scene.CreateGameObject("Studio").AddComponent<StudioUpgradesController>();
    }
    harness.Step();
    // Saved upgrades are checked after a stage request, and a newly bought one needs the second
    // request below before it shows.
    Spawn();
    if (c.buyOneMore) {
        Finish(true);
        Spawn();
    }
    auto shown = [&](int index) { return switches[static_cast<size_t>(index)]->_sprite->activeSelf(); };
    EXPECT_EQ(shown(0), c.firstVisible);
    EXPECT_EQ(shown(1), c.secondVisible);
}

INSTANTIATE_TEST_SUITE_P(Levels, StudioDecorationsTest,
                         ::testing::Values(DecorationCase{"None", 0, false, false, false},
                                           DecorationCase{"FirstSaved", 1, false, true, false},
                                           DecorationCase{"SecondSavedHidesTheFirst", 2, false, false, true},
                                           DecorationCase{"FirstBought", 0, true, true, false},
                                           DecorationCase{"SecondBoughtHidesTheFirst", 1, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StudioUpgradesTest, ANewUpgradeShowsItsDecorationOnlyAtTheNextStageRequest) {
    GameObject* look = nullptr;
    {
        ConstructionScope construction(scene);
        GameObject& root = scene.CreateGameObject("Decoration");
        look = &scene.CreateGameObject("Look", &root.transform());
        root.AddComponent<StudioUpgradeSpriteController>().id = 1;
    }
    Prefs::SetInt("UpgradePoints", 2);
    Launch();
    // This request comes before the purchase, so it must leave the decoration hidden; the one
    // after Finish() is the one that shows it.
    Spawn();
    Finish(true);
    EXPECT_FALSE(look->activeSelf());
    Spawn();
    EXPECT_TRUE(look->activeSelf());
}

// --- the window ---

class StudioWindowTest : public StudioUpgradesTest {
protected:
    // Assembles the window and its controller by hand. The components it works with are added
    // before StudioUpgradedWindow, and its fields are filled before the scope closes. It does not
    // step a frame, so a test has to do that itself before raising events.
    void Build() {
        ConstructionScope construction(scene);
        GameObject& object = scene.CreateGameObject("StudioUpgraded");
        object.AddComponent<RectTransform>();
        object.AddComponent<CanvasGroup>();
        window = &object.AddComponent<Window>();
        single = &scene.CreateGameObject("Single", &object.transform()).AddComponent<CanvasGroup>();
        twice = &scene.CreateGameObject("Double", &object.transform()).AddComponent<CanvasGroup>();
        // Two children end up being called "Single", a group and an image. That does no harm, as
        // the fields are assigned by pointer and not looked up by name.
        auto image = [&](const char* name) {
            GameObject& child = scene.CreateGameObject(name, &object.transform());
            child.AddComponent<RectTransform>();
            return &child.AddComponent<Image>();
        };
        upgraded = &object.AddComponent<StudioUpgradedWindow>();
        upgraded->upgradeImage_single = image("Single");
        upgraded->upgradeImage_multiple1 = image("First");
        upgraded->upgradeImage_multiple2 = image("Second");
        upgraded->singleRewardWindow = single;
        upgraded->doubleRewardWindow = twice;
        scene.CreateGameObject("Studio").AddComponent<StudioUpgradesController>();
    }

    // These stay null until Build() has run; the scene owns the objects behind them.
    Window* window = nullptr;
    StudioUpgradedWindow* upgraded = nullptr;
    CanvasGroup* single = nullptr;
    CanvasGroup* twice = nullptr;
};

TEST_F(StudioWindowTest, ABoughtUpgradeOpensTheWindowAtTheNextStageRequestAndClosingItEndsTheShowing) {
    Prefs::SetInt("UpgradePoints", 2);
    Build();
    harness.Step();
    int opened = 0, claimed = 0;
    std::vector<Subscription> watch;
    watch.push_back(window->Opened.Subscribe([&] { ++opened; }));
    watch.push_back(StudioUpgradedWindow::UpgradeClaimed.Subscribe([&] { ++claimed; }));
    Spawn();
    Finish(true);
    EXPECT_FALSE(window->IsOpened());
    // The picture is set at the purchase, ahead of the opening, so the window has its content when
    // it appears.
    EXPECT_EQ(upgraded->upgradeImage_single->sprite(), &first);
    Spawn();
    // The window counts as opened as soon as the stage is requested, without a frame passing. The
    // Opened event is checked half a second later.
    EXPECT_TRUE(window->IsOpened());
    EXPECT_TRUE(StudioUpgradedWindow::isShowing);
    harness.StepSeconds(0.5f);
    EXPECT_EQ(opened, 1);
    // Closing is what claims the upgrade: it ends the showing at once and raises UpgradeClaimed a
    // single time.
    window->Close();
    EXPECT_FALSE(StudioUpgradedWindow::isShowing);
    EXPECT_EQ(claimed, 1);
}

TEST_F(StudioWindowTest, ARestartWithSavedUpgradesOpensNoWindow) {
    // Upgrades replayed at a start are marked as saved, and the window answers new ones only.
    Prefs::SetInt("UpgradeLevel", 2);
    Build();
    harness.Step();
    Spawn();
    EXPECT_FALSE(window->IsOpened());
    EXPECT_FALSE(StudioUpgradedWindow::isShowing);
}

TEST_F(StudioWindowTest, ASecondUpgradeWhileTheFirstShowsSetsBothPicturesSideBySide) {
    Prefs::SetInt("UpgradePoints", 2);
    Build();
    harness.Step();
    Finish(true);
    Spawn();
    // The window is already showing the first upgrade, so buying the second switches it from the
    // single layout to the double one, with the older upgrade in the first place.
    StudioUpgradedWindow::DoubleRewardRequested.Raise();
    EXPECT_EQ(upgraded->upgradeImage_multiple1->sprite(), &first);
    EXPECT_EQ(upgraded->upgradeImage_multiple2->sprite(), &second);
    // The layouts are swapped through the alpha of their groups, so both objects remain in the
    // scene.
    EXPECT_EQ(single->alpha, 0);
    EXPECT_EQ(twice->alpha, 1);
    // isShowing is static, and closing the window resets it so that it does not carry over into
    // the next test.
    window->Close();
}

// --- the labels ---

struct ProgressCase {
    int points;
    int cost;
    const char* percent;
    // The bar runs from 80 when empty to 475 when full, so the width is 80 + 395 * share. For 1 of
    // 5 that is 80 + 79 = 159.
    float width;
};

class StudioProgressTest : public StudioUpgradesTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(StudioProgressTest, TheBarAndTheLabelShowTheShareOfTheCostCollected) {
    const ProgressCase& c = GetParam();
    RectTransform* bar = nullptr;
    Text* label = nullptr;
    {
        ConstructionScope construction(scene);
        GameObject& widget = scene.CreateGameObject("Widget");
        GameObject& fill = scene.CreateGameObject("Fill", &widget.transform());
        bar = &fill.AddComponent<RectTransform>();
        // The bar and the label each listen for the progress themselves, so neither needs a
        // reference to the other or to the studio controller.
        fill.AddComponent<StudioUpgradeProgressBarController>();
        GameObject& text = scene.CreateGameObject("Percent", &widget.transform());
        text.AddComponent<RectTransform>();
        label = &text.AddComponent<Text>();
        text.AddComponent<StudioUpgradeProgressLabelController>();
    }
    // Raised straight from the test, which allows pairs such as 7 of 3 that the controller's
    // normal counting would not reach.
    StudioUpgradesController::ProgressChanged.Raise(c.points, c.cost);
    EXPECT_EQ(label->text(), c.percent);
    EXPECT_FLOAT_EQ(bar->sizeDelta.x, c.width);
    EXPECT_FLOAT_EQ(bar->sizeDelta.y, 76);
}

// The percentage is cut and not rounded, so 2 of 3 reads 66%. Above the cost the label goes on to
// 233% while the bar stops at 475. A cost of 0 is the special case: the label says 0% and the bar
// is full.
INSTANTIATE_TEST_SUITE_P(Shares, StudioProgressTest,
                         ::testing::Values(ProgressCase{0, 3, "0%", 80}, ProgressCase{1, 5, "20%", 159},
                                           ProgressCase{2, 3, "66%", 343.33333f},
                                           ProgressCase{3, 3, "100%", 475}, ProgressCase{7, 3, "233%", 475},
                                           ProgressCase{0, 0, "0%", 475}));

TEST_F(StudioUpgradesTest, TheProgressWidgetIsRemovedOnceNoUpgradeRemains) {
    GameObject* widget = nullptr;
    {
        ConstructionScope construction(scene);
        widget = &scene.CreateGameObject("Widget");
        GameObject& fill = scene.CreateGameObject("Fill", &widget->transform());
        fill.AddComponent<RectTransform>();
        // The bar sits on the child, yet the whole parent widget has to go, which is why the
        // parent is the object watched below.
        fill.AddComponent<StudioUpgradeProgressBarController>();
    }
    // A Ref reads as null once its object is destroyed. The plain pointer could not be tested, as
    // it would be left dangling.
    Ref<GameObject> kept = widget;
    StudioUpgradesController::RequestProgressHide.Raise();
    // Gives the requested removal a frame to take effect.
    harness.Step();
    EXPECT_EQ(static_cast<GameObject*>(kept), nullptr);
}

TEST_F(StudioUpgradesTest, TheProfitLabelShowsTheLevelsBonusAndNothingAtLevelZero) {
    Text* label = nullptr;
    {
        ConstructionScope construction(scene);
        GameObject& object = scene.CreateGameObject("Profit");
        object.AddComponent<RectTransform>();
        label = &object.AddComponent<Text>();
        // Text left over from before, so the empty result at level 0 proves that the label was
        // cleared and not merely left alone.
        label->SetText("stale");
        object.AddComponent<StudioUpgradeGoldMultiplierLabel>();
    }
    const std::pair<int, const char*> cases[] = {
        {0, ""}, {1, "收益 +10%"}, {3, "收益 +30%"}, {7, "收益 +70%"}};
    // All levels go through the same label one after another, so each text has to replace the one
    // before it.
    for (const auto& [level, text] : cases) {
        StudioUpgradesController::StudioLevelChanged.Raise(level);
        EXPECT_EQ(label->text(), text) << "level " << level;
    }
    // The bonus is level times share in percent: 2 * 0.125 gives 25%. Decimals are kept where
    // there are any, as in 1.25%, and whole numbers are written without a point.
    EXPECT_EQ(StudioUpgradeGoldMultiplierLabel::Format(2, 0.125f), "收益 +25%");
    EXPECT_EQ(StudioUpgradeGoldMultiplierLabel::Format(1, 0.0125f), "收益 +1.25%");
}

// --- the gold multiplier the levels give ---

TEST_F(StudioUpgradesTest, EachLevelBoughtRaisesTheGoldMultiplierFromTheNextStageOn) {
    FeaturesListConfig features;
    // The multiplier depends on this feature, so it is switched on and bound before the gold
    // controller is created.
    features.featuresList = {{"studio_profit_multiplier", true}};
    container.BindInstance<FeaturesListConfig>(&features);
    GoldController* goldController = nullptr;
    {
        ConstructionScope construction(scene);
        goldController = &scene.CreateGameObject("Gold").AddComponent<GoldController>();
        scene.CreateGameObject("Studio").AddComponent<StudioUpgradesController>();
    }
    harness.Step();
    std::vector<int> bonuses;
    std::vector<Subscription> watch;
    // Collects the bonus in whole gold for each finished stage, including the stages that earn 0.
    watch.push_back(GoldController::StudioUpgradeBonusEarned.Subscribe(
        [&](int bonus, float) { bonuses.push_back(bonus); }));
    for (int stageIndex = 0; stageIndex < 4; ++stageIndex) {
        // The start of a stage is when a newly bought level begins to count, so each round needs
        // one before gold is added.
        StagesController::StageStarted.Raise(stageIndex, &stage);
        goldController->AddGold(50);
        Finish(true);
    }
    // Four successes buy one level and leave a point toward the second upgrade, so the multiplier
    // is 1 + 1 * 0.1.
    EXPECT_FLOAT_EQ(goldController->goldMultiplier(), 1.1f);
    // The third success buys the upgrade after its own bonus was figured; the fourth earns 10 % of 50.
    EXPECT_EQ(bonuses, (std::vector<int>{0, 0, 0, 5}));
}

}  // namespace
