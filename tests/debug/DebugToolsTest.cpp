// The testers' tools in the game's own scene: present in a development run only, and each doing what it
// says through the same events and stored values as the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "debug/DebugFeaturesToggleWindow.h"
#include "debug/DebugLevel.h"
#include "debug/DebugOptions.h"
#include "debug/DebugOptionsPanel.h"
#include "debug/ScriptableInspectorConfig.h"
#include "debug/ScriptableInspectorFieldWidget.h"
#include "debug/ScriptableInspectorList.h"
#include "debug/ScriptableInspectorNameWidget.h"
#include "debug/ScriptableInspectorWindow.h"
#include "debug/ScriptedDebugUi.h"
#include "debug/SkipLevelButtonDebug.h"
#include "economy/GoldConfig.h"
#include "economy/GoldController.h"
#include "flow/StagesController.h"
#include "flow/StartGameButton.h"
#include "game/FeaturesListConfig.h"
#include "monetization/UIAds.h"
#include "platform/content/FieldRegistry.h"
#include "platform/core/Application.h"
#include "platform/debug/DebugConsole.h"
#include "platform/events/Subscription.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/HeadlessPublisherSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "support/GameHarness.h"
#include "treatments/plaque/Decay.h"

namespace {

// Starts the whole game headless, as a development or a release run, and works the debug panels
// through a scripted user interface. The flags it changes are global to the process, so TearDown
// puts them back for the next test.
class DebugToolsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The scenes go first, while the SDK they were started with is still current. The SDK
        // pointer is then cleared because sdk is a member and dies with the fixture.
        SceneManager::UnloadAll();
        PublisherSdk::SetCurrent(nullptr);
        Application::SetDevelopmentBuild(_wasDevelopment);
        UIAds::NoAds = false;
    }

    // The SDK and the development flag are set before any scene loads, since the tools are built,
    // or left out, as the scene comes up. A failed assertion returns from this function only, not
    // from the test that called it.
    void StartGame(bool development) {
        PublisherSdk::SetCurrent(&sdk);
        Application::SetDevelopmentBuild(development);
        std::string error;
        ASSERT_TRUE(GameContent::Load(MOLAR_CONTENT_DIR, &error)) << error;
        GameContent::RegisterScenes();
        ASSERT_TRUE(SceneManager::LoadSceneNow(GameContent::loaderSceneName));
        // The loader scene needs a few frames to bring up the game's scene, which the tests then
        // search as the active one.
        harness.Step(4);
        ASSERT_NE(SceneManager::activeScene(), nullptr);
    }

    // Walks each root of the active scene with its children, inactive ones included, so a hidden
    // window or button is found too. The pointers belong to the scene and are not valid after it
    // is unloaded.
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> found;
        for (GameObject* object : SceneManager::activeScene()->rootObjects()) {
            for (T* component : object->GetComponentsInChildren<T>(true)) found.push_back(component);
        }
        return found;
    }
    // A wrong count fails the test without stopping it, and an empty result gives null; callers
    // therefore assert on the pointer before they use it.
    template <class T>
    T* Only() const {
        std::vector<T*> found = All<T>();
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? nullptr : found.front();
    }

    // The stage loop's requests and finishes, as their listeners hear them.
    std::vector<std::string> journal;
    // Declared after journal and so destroyed before it, which keeps a listener from writing to a
    // vector that is gone.
    std::vector<Subscription> listening;
    // Called after StartGame, so that the journal holds what the test causes and not the events of
    // the start-up.
    void Listen() {
        listening.push_back(StagesController::RequestStageSpawn.Subscribe(
            [this](int stage, StageConfig*) { journal.push_back("spawn " + std::to_string(stage)); }));
        listening.push_back(
            StagesController::StageFinished.Subscribe([this](int stage, bool won, bool skipped) {
                journal.push_back("finished " + std::to_string(stage) + (won ? " won" : " lost") +
                                  (skipped ? " skipped" : ""));
            }));
        listening.push_back(GoldController::GoldAmountChanged.Subscribe(
            [this](int gold) { journal.push_back("gold " + std::to_string(gold)); }));
    }

    // Read when the fixture is constructed, before StartGame can change the flag; TearDown
    // restores this value.
    bool _wasDevelopment = Application::isDevelopmentBuild();
    HeadlessPublisherSdk sdk;
    GameHarness harness;
};

TEST_F(DebugToolsTest, OnlyADevelopmentRunBuildsTheToolsAndFillsTheConsole) {
    for (bool development : {false, true}) {
        SCOPED_TRACE(development ? "development run" : "release run");
        StartGame(development);
        const size_t expected = development ? 1 : 0;
        EXPECT_EQ(All<SkipLevelButtonDebug>().size(), expected);
        EXPECT_EQ(All<DebugOptionsPanel>().size(), expected);
        EXPECT_EQ(All<DebugLevel>().size(), expected);
        EXPECT_EQ(All<DebugFeaturesToggleWindow>().size(), expected);
        EXPECT_EQ(All<ScriptableInspectorWindow>().size(), expected);
        EXPECT_EQ(All<ScriptableInspectorList>().size(), expected);
        // Six component types are counted above but only four panels are expected, so the two
        // numbers are not meant to match.
        EXPECT_EQ(DebugConsole::panels().size(), development ? 4u : 0u);
        // Unloaded inside the loop, so that the panels can be seen to leave and the second run
        // starts from an empty console.
        SceneManager::UnloadAll();
        EXPECT_TRUE(DebugConsole::panels().empty()) << "the panels leave with their scene";
    }
}

TEST_F(DebugToolsTest, SetCompletionPlaysTheChosenStageAndStoresIt) {
    StartGame(true);
    Listen();
    ScriptedDebugUi ui;
    // The scripted interface answers by label: a value entered in a field, a button pressed. One
    // draw handles both here, so the stage is entered and then set in a single pass.
    ui.enter["LocationIdx"] = 1;
    ui.press.insert("SetCompletion");
    DebugConsole::DrawPanels(ui);
    EXPECT_EQ(DebugOptions::Current().LocationIdx(), 1);
    EXPECT_EQ(StagesController::_currentStageId, 1);
    EXPECT_EQ(Prefs::GetInt("Stage", -1), 1);
    // The whole journal is compared, so the jump may request one spawn and nothing else: no finish
    // for the stage that was left and no gold.
    EXPECT_EQ(journal, (std::vector<std::string>{"spawn 1"})) << "the second stage, zero-based 1";
}

TEST_F(DebugToolsTest, SetMoneyStoresAndShowsTheBalanceAsGiven) {
    StartGame(true);
    Listen();
    std::vector<std::string> changed;
    Subscription watch = DebugOptions::Current().PropertyChanged.Subscribe(
        [&](DebugOptions*, std::string property) { changed.push_back(property); });
    // The negative balance shows that the value is stored as entered and not raised to 0, and the
    // last one that 0 counts as a real entry.
    for (int balance : {250, -40, 0}) {
        SCOPED_TRACE(balance);
        journal.clear();
        // A new interface for each balance, so no entry of the previous round is typed again.
        ScriptedDebugUi ui;
        ui.enter["Coins"] = balance;
        DebugConsole::DrawPanels(ui);
        // The fallback differs from all three balances. With 0 as the fallback, a missing key
        // would pass for a stored 0.
        EXPECT_EQ(Prefs::GetInt("Gold", 12345), balance);
        EXPECT_EQ(GoldController::GetCurrentGoldAmount(), balance);
        EXPECT_EQ(DebugOptions::Current().Coins(), balance);
        EXPECT_EQ(journal, (std::vector<std::string>{"gold " + std::to_string(balance)}));
    }
    // One notice per entry over all three rounds, so neither the negative value nor the 0 is
    // passed over or announced twice.
    EXPECT_EQ(changed, (std::vector<std::string>{"Coins", "Coins", "Coins"}));
}

TEST_F(DebugToolsTest, NoAdsGrantsRewardsAtOnceAndIsNeverStored) {
    StartGame(true);
    // With no ad ready at this placement, a reward can come only from the switch.
    sdk.settings().placements["pass_mfzs"].ready = false;
    // Taken before the switch is set; the number of stored entries must be the same afterwards,
    // which shows that the switch adds no key of its own.
    const std::vector<Prefs::Entry> before = Prefs::All();
    ScriptedDebugUi ui;
    ui.check["NoAds"] = true;
    DebugConsole::DrawPanels(ui);
    EXPECT_TRUE(UIAds::NoAds);
    EXPECT_TRUE(DebugOptions::Current().NoAds());
    EXPECT_TRUE(UIAds::isRewardedAvailable("pass_mfzs"));
    bool rewarded = false;
    // No frame is stepped before the flag is read, so the reward has to be granted within the
    // call.
    UIAds::showRewarded("pass_mfzs", [&](bool earned) { rewarded = earned; });
    EXPECT_TRUE(rewarded) << "granted without an ad";
    EXPECT_EQ(Prefs::All().size(), before.size()) << "a new run starts with ads";
}

TEST_F(DebugToolsTest, TheFreeSkipButtonShowsWithTheStageAndSkipsItWithoutAnAd) {
    StartGame(true);
    // The placement is made unready so that a skip that waited for an ad could not go through.
    sdk.settings().placements["pass_mfzs"].ready = false;
    SkipLevelButtonDebug* skip = Only<SkipLevelButtonDebug>();
    ASSERT_NE(skip, nullptr);
    std::vector<std::string> order;
    std::vector<Subscription> watch;
    watch.push_back(SkipLevelButtonDebug::SkipLevelPurchaseLocation.Subscribe(
        [&](bool available) { order.push_back(available ? "location shown" : "location hidden"); }));
    watch.push_back(
        SkipLevelButtonDebug::SkipLevelPurchaseStarted.Subscribe([&] { order.push_back("started"); }));
    watch.push_back(
        SkipLevelButtonDebug::SkipLevelRequested.Subscribe([&] { order.push_back("requested"); }));
    watch.push_back(
        SkipLevelButtonDebug::SkipLevelPurchaseCompleted.Subscribe([&] { order.push_back("completed"); }));
    Listen();
    StartGameButton::RequestGameStart.Raise();
    harness.StepSeconds(1);
    EXPECT_TRUE(skip->gameObject().activeInHierarchy());
    ASSERT_EQ(order, (std::vector<std::string>{"location shown"}));

    // Read before the click, because the skip moves the game on to the next stage.
    const int stage = StagesController::_currentStageId;
    skip->GetComponent<Button>()->Click();
    EXPECT_FALSE(skip->gameObject().activeSelf());
    // All four events must have been raised by the time Click returns, the request between the
    // start and the completion of the purchase.
    EXPECT_EQ(order, (std::vector<std::string>{"location shown", "started", "requested", "completed"}));
    ASSERT_FALSE(journal.empty());
    // Only the first entry is fixed: the finish of the skipped stage, marked as won. What follows
    // it, such as gold or the next spawn, is left open.
    EXPECT_EQ(journal.front(), "finished " + std::to_string(stage) + " won skipped");
    EXPECT_EQ(Prefs::GetInt("Stage", -1), stage + 1);
}

TEST_F(DebugToolsTest, TheStoredStageButtonStoresItsStage) {
    StartGame(true);
    ScriptedDebugUi ui;
    ui.enter["stage to store"] = 6;
    ui.press.insert("Store stage");
    DebugConsole::DrawPanels(ui);
    // Unlike SetCompletion, this button writes the stored stage alone: 6 is kept for the next
    // start while stage 0 goes on.
    EXPECT_EQ(Prefs::GetInt("Stage", -1), 6);
    EXPECT_EQ(StagesController::_currentStageId, 0) << "the stage being played stays until the next start";
}

TEST_F(DebugToolsTest, FeatureSwitchesShowAndStoreTheOverridesAndResetDeletesThem) {
    // Stored before the game starts, so the switches find the values when they are built. The 2
    // shows that a switch is on for exactly 1 and not for any value other than 0.
    Prefs::SetInt("more_bling", 1);
    Prefs::SetInt("water_suction", 2);
    StartGame(true);
    const FeaturesListConfig* features = GameContent::assets().All<FeaturesListConfig>().front();
    DebugFeaturesToggleWindow* window = Only<DebugFeaturesToggleWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->featureToggles.size(), features->featuresList.size());
    for (size_t k = 0; k < features->featuresList.size(); ++k) {
        const std::string& id = features->featuresList[k].FeatureId;
        SCOPED_TRACE(id);
        EXPECT_EQ(window->featureToggles[k]->isOn(), id == "more_bling") << "on exactly where 1 is stored";
    }

    ScriptedDebugUi ui;
    // Touching one switch stores them all: more_fail becomes 1, more_bling keeps its 1, the 2 of
    // water_suction turns into 0 and the rest get a 0 they did not have.
    ui.check["more_fail"] = true;
    DebugConsole::DrawPanels(ui);
    for (const auto& feature : features->featuresList) {
        SCOPED_TRACE(feature.FeatureId);
        const bool on = feature.FeatureId == "more_fail" || feature.FeatureId == "more_bling";
        // The fallback of -1 tells a stored 0 from a key that is missing.
        EXPECT_EQ(Prefs::GetInt(feature.FeatureId, -1), on ? 1 : 0) << "every switch is stored";
        EXPECT_EQ(features->IsFeatureEnabled(feature.FeatureId), on);
    }

    // Reset removes the keys and does not write 0, so HasKey is what distinguishes it from
    // switching everything off.
    window->ResetAllValues();
    for (size_t k = 0; k < features->featuresList.size(); ++k) {
        SCOPED_TRACE(features->featuresList[k].FeatureId);
        EXPECT_FALSE(window->featureToggles[k]->isOn());
        EXPECT_FALSE(Prefs::HasKey(features->featuresList[k].FeatureId));
    }
}

TEST_F(DebugToolsTest, TheInspectorListsEveryFieldOfItsRecordsAndAnEditTakesEffectInPlay) {
    StartGame(true);
    ScriptedDebugUi ui;
    DebugConsole::DrawPanels(ui);
    EXPECT_EQ(std::count(ui.labels.begin(), ui.labels.end(), "plaqueRemovedIncome"), 0)
        << "no rows while the inspector is closed";

    ui.press.insert("Open the inspector");
    DebugConsole::DrawPanels(ui);
    // Time passes between the press and the next draw, so that the list has its rows before they
    // are read.
    harness.StepSeconds(1);
    ui.Forget();
    DebugConsole::DrawPanels(ui);

    // A name row per record, then its fields in their order, for every record the list names.
    const auto* config = GameContent::assets().Find<ScriptableInspectorConfig>("ScriptableInspectorConfig");
    ASSERT_NE(config, nullptr);
    // Built from the registry itself, so a field added to a record is expected here without a
    // change to the test.
    std::vector<std::string> expected;
    for (const Asset* record : config->configs) {
        expected.push_back(record->assetName);
        for (const FieldAccess& field : *FieldRegistry::FieldsOf(*record)) expected.push_back(field.name);
    }
    ScriptableInspectorList* list = Only<ScriptableInspectorList>();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> rows;
    // The children are read in their order in the hierarchy, which is the order of the rows.
    // Children with neither widget are passed over.
    for (int i = 0; i < list->transform().childCount(); ++i) {
        GameObject& row = list->transform().GetChild(i)->gameObject();
        if (auto* name = row.GetComponent<ScriptableInspectorNameWidget>()) rows.push_back(name->label());
        if (auto* field = row.GetComponent<ScriptableInspectorFieldWidget>()) rows.push_back(field->label);
    }
    EXPECT_EQ(rows, expected);

    auto* gold = GameContent::assets().Find<GoldConfig>("GoldConfig");
    ASSERT_NE(gold, nullptr);
    // Kept because the edit changes the loaded record itself, which is reached through GameContent
    // and not copied for this test; the value goes back at the end.
    const int shipped = gold->plaqueRemovedIncome;
    ui.type["plaqueRemovedIncome"] = "-";
    DebugConsole::DrawPanels(ui);
    EXPECT_EQ(gold->plaqueRemovedIncome, shipped) << "a lone minus is no number yet";
    ui.type["plaqueRemovedIncome"] = "50";
    DebugConsole::DrawPanels(ui);
    EXPECT_EQ(gold->plaqueRemovedIncome, 50);

    // Read after the edit, so the difference is exactly one payment at the new rate of 50.
    const int before = GoldController::GetCurrentGoldAmount();
    Decay::Removed.Raise();
    EXPECT_EQ(GoldController::GetCurrentGoldAmount(), before + 50)
        << "the stage pays what the record says now";
    gold->plaqueRemovedIncome = shipped;
}

}  // namespace
