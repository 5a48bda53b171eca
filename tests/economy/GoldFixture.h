/*
 * Supplies the gold tests with a scene, a bound gold record and a journal that turns the
 * controller's events into ordered text. A test adjusts config or Prefs, calls Create or Launch,
 * then raises stage and treatment events and reads journal.entries. The journal subscribes when
 * the fixture is constructed, before SetUp, so it also hears the controller's first frame.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/GoldConfig.h"
#include "economy/GoldController.h"
#include "flow/StagesController.h"
#include "game/FeaturesListConfig.h"
#include "game/StageConfig.h"
#include "platform/di/Container.h"
#include "platform/events/Subscription.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"

// Writes what the gold controller raises, in order, as "label 5", "changed 12", "stage 7", "doubled 14",
// "bonus 3 1.30".
class GoldJournal {
public:
    GoldJournal() {
        // The handlers capture this, so a copied or moved journal would leave them pointing at the
        // old object; it has to stay where it was built.
        _subscriptions.push_back(GoldController::RequestFloatingLabel.Subscribe(
            [this](int amount) { entries.push_back("label " + std::to_string(amount)); }));
        _subscriptions.push_back(GoldController::GoldAmountChanged.Subscribe(
            [this](int amount) { entries.push_back("changed " + std::to_string(amount)); }));
        _subscriptions.push_back(GoldController::StageGoldDefined.Subscribe(
            [this](int amount) { entries.push_back("stage " + std::to_string(amount)); }));
        _subscriptions.push_back(GoldController::GoldDoubled.Subscribe(
            [this](int amount) { entries.push_back("doubled " + std::to_string(amount)); }));
        _subscriptions.push_back(
            GoldController::StudioUpgradeBonusEarned.Subscribe([this](int bonus, float multiplier) {
                char text[64];
                std::snprintf(text, sizeof text, "bonus %d %.2f", bonus, multiplier);
                entries.push_back(text);
            }));
    }

    std::vector<std::string> entries;

private:
    // Declared after entries and therefore destroyed first, so the list is still there while the
    // subscriptions end.
    std::vector<Subscription> _subscriptions;
};

// A scene whose container holds a gold record with a different income for every issue, and the feature
// list with the studio bonus off; the controller is made by Create() and woken at once.
class GoldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        config.plaqueRemovedIncome = 3;
        config.cariesRemovedIncome = 4;
        config.decayRemovedIncome = 5;
        config.decayReplacedIncome = 6;
        config.bracesPlacedIncome = 7;
        config.goldPaintedIncome = 8;
        config.toothEngravedIncome = 10;
        config.toothSharpenedIncome = 9;
        config.toothDestroyedIncome = 11;
        config.waterSuckedIncome = 12;
        SetStudioBonus(false);
        // Bound by address: a test may change config after SetUp, and the controller made later
        // sees the new values.
        container.BindInstance<GoldConfig>(&config);
        container.BindInstance<FeaturesListConfig>(&features);
        scene.SetContainer(&container);
    }

    void SetStudioBonus(bool enabled) { features.featuresList = {{"studio_profit_multiplier", enabled}}; }

    GoldController& Create() {
        ConstructionScope construction(scene);
        return scene.CreateGameObject("Gold").AddComponent<GoldController>();
    }

    // Creates the controller and runs its first frame, then forgets what that frame raised.
    GoldController& Launch() {
        GoldController& controller = Create();
        harness.Step();
        journal.entries.clear();
        return controller;
    }

    void SpawnStage(bool bonus) {
        // One StageConfig serves both the spawn and the start, so a later spawn changes the same
        // object in place.
        stage.bonusLevel = bonus;
        StagesController::RequestStageSpawn.Raise(0, &stage);
    }
    void StartStage() { StagesController::StageStarted.Raise(0, &stage); }

    GoldConfig config;
    FeaturesListConfig features;
    StageConfig stage;
    Container container;
    // Members are destroyed in reverse order, so the harness with its scene goes before the
    // container and records above, which the scene's objects use. It also has to precede scene,
    // which is initialised from it.
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GoldJournal journal;
};
