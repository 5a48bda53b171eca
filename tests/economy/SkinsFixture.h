/*
 * Provides the world the skins tests run in and a written record of what happens in it. The
 * fixture fills a skins configuration with raw pointers to looks it owns, binds the configurations
 * into a container and hands that to the scene. Launch() then stores the starting gold, creates
 * the gold and skins controllers and steps one frame. The journal subscribes when the fixture is
 * built, before a controller exists, so it records the launch events as well. Members are declared
 * in dependency order, which also makes their destruction order right.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/GoldConfig.h"
#include "economy/GoldController.h"
#include "economy/SkinsConfig.h"
#include "economy/SkinsController.h"
#include "game/FeaturesListConfig.h"
#include "monetization/UIAds.h"
#include "monetization/ZorAdsManager.h"
#include "platform/core/Application.h"
#include "platform/di/Container.h"
#include "platform/events/Subscription.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/HeadlessPublisherSdk.h"
#include "support/GameHarness.h"

// Writes what the skins controller raises, in order: "started Tooth", "unlocked Tooth 3 300",
// "changed Tooth 0;3", "selected Tooth 3", "price Tooth 600", "ad started", "ad completed".
class SkinsJournal {
public:
    // The listeners capture this, so a journal must stay where it was built; a moved one would
    // leave them writing to the old address. The helper kind is a local and is therefore captured
    // by value.
    SkinsJournal() {
        auto kind = [](SkinType type) { return std::string(EnumName(type)); };
        _subscriptions.push_back(SkinsController::SkinUnlockingStarted.Subscribe(
            [this, kind](SkinType type) { entries.push_back("started " + kind(type)); }));
        _subscriptions.push_back(
            SkinsController::SkinUnlocked.Subscribe([this, kind](SkinType type, int id, int cost) {
                entries.push_back("unlocked " + kind(type) + " " + std::to_string(id) + " " +
                                  std::to_string(cost));
            }));
        _subscriptions.push_back(SkinsController::UnlockedSkinsChanged.Subscribe(
            [this, kind](SkinType type, const std::vector<int>& ids) {
                // Uses the controller's own joining, so the ids read as they do in the
                // preferences, for example "0;3".
                entries.push_back("changed " + kind(type) + " " + SkinsController::JoinSkinIds(ids));
            }));
        _subscriptions.push_back(SkinsController::SkinSelected.Subscribe([this, kind](SkinType type, int id) {
            entries.push_back("selected " + kind(type) + " " + std::to_string(id));
        }));
        _subscriptions.push_back(
            SkinsController::SkinPriceChanged.Subscribe([this, kind](SkinType type, int price) {
                entries.push_back("price " + kind(type) + " " + std::to_string(price));
            }));
        _subscriptions.push_back(
            SkinsController::SkinForAdPurchaseStarted.Subscribe([this] { entries.push_back("ad started"); }));
        _subscriptions.push_back(SkinsController::SkinForAdPurchaseCompleted.Subscribe(
            [this] { entries.push_back("ad completed"); }));
    }

    // The entries that start with `prefix`.
    std::vector<std::string> Only(const std::string& prefix) const {
        // Searching backwards from position 0 can match at the very start only, which makes rfind
        // a prefix test. "price Tooth" therefore finds "price Tooth 100" but not "price Gem 100".
        std::vector<std::string> kept;
        for (const std::string& entry : entries)
            if (entry.rfind(prefix, 0) == 0) kept.push_back(entry);
        return kept;
    }

    // Public so that a test can clear it between launching and acting.
    std::vector<std::string> entries;

private:
    // Declared after entries and so destroyed before it: the subscriptions go while the vector
    // they write to still exists.
    std::vector<Subscription> _subscriptions;
};

// A scene with a skins record of nine looks per kind (each kind priced 100 more per owned skin, from 100),
// the gold controller and the headless SDK with the "skin" video ready; Launch() creates both controllers
// and runs their first frame.
class SkinsFixture : public ::testing::Test {
protected:
    SkinsFixture() {
        Application::SetDevelopmentBuild(false);
        PublisherSdk::SetCurrent(&sdk);
        // These flags are static and outlast a test, so they are set anew for each fixture.
        UIAds::NoAds = false;
        ZorAdsManager::showADIcon = true;
        for (int id = 0; id < 9; ++id) {
            // The looks are held through unique_ptr because the configuration keeps raw pointers
            // to them. Growing the vector moves the owners but not the objects.
            materials.push_back(std::make_unique<Material>("Tooth" + std::to_string(id)));
            sprites.push_back(std::make_unique<Sprite>("Picture" + std::to_string(id)));
            templates.push_back(std::make_unique<Template>(Template{"Gem" + std::to_string(id), {}}));
            config.teethSkins.push_back(materials.back().get());
            config.teethSkinsSprites.push_back(sprites.back().get());
            config.gemsSkins.push_back(templates.back().get());
            config.gemSkinsSprites.push_back(sprites.back().get());
            config.chairSkins.push_back(sprites.back().get());
            config.chairSkinsShopSprites.push_back(sprites.back().get());
            // The red share differs per id, for example 0.6 for id 6, so a wrong index shows up as
            // a different color.
            config.teethSpotColorsForGems.push_back(Color(0.1f * static_cast<float>(id), 0, 0, 1));
        }
        // Entry n applies while n gold skins are owned. Skin 0 is always owned, so the first price
        // met is entry 1, and entry 8 is reached when the gold skins are sold out.
        config.teethSkinsCosts = {0, 100, 200, 300, 400, 500, 600, 700, 0};
        config.gemsSkinsCosts = config.teethSkinsCosts;
        config.chairSkinsCosts = config.teethSkinsCosts;
        container.BindInstance<SkinsConfig>(&config);
        container.BindInstance<GoldConfig>(&goldConfig);
        container.BindInstance<FeaturesListConfig>(&features);
        // Has to happen before Launch() creates the controllers that need the bound
        // configurations.
        scene.SetContainer(&container);
    }
    ~SkinsFixture() override {
        PublisherSdk::SetCurrent(nullptr);
        Application::SetDevelopmentBuild(wasDevelopment);
    }

    SkinsController& Launch(int gold = 0) {
        // Written before the gold controller is created, which starts from the stored amount.
        Prefs::SetInt("Gold", gold);
        SkinsController* created = nullptr;
        {
            // The scope closes before the step, so both controllers are in place when the first
            // frame runs.
            ConstructionScope construction(scene);
            scene.CreateGameObject("Gold").AddComponent<GoldController>();
            created = &scene.CreateGameObject("Skins").AddComponent<SkinsController>();
        }
        harness.Step();
        return *created;
    }

    static int Balance() { return GoldController::GetCurrentGoldAmount(); }
    // Looks for the part anywhere in each logged text, over the whole test; clearing the journal
    // does not reset it.
    bool Logged(const std::string& part) const {
        for (const std::string& text : harness.log().texts())
            if (text.find(part) != std::string::npos) return true;
        return false;
    }

    // The initializer runs before the constructor body switches the flag off, so the destructor
    // can restore the true former value.
    const bool wasDevelopment = Application::isDevelopmentBuild();
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::unique_ptr<Sprite>> sprites;
    std::vector<std::unique_ptr<Template>> templates;
    SkinsConfig config;
    GoldConfig goldConfig;
    FeaturesListConfig features;
    Container container;
    HeadlessPublisherSdk sdk;
    // Declared after the configurations, the container and the SDK, so the harness and its scene
    // are destroyed first and the controllers never outlive what they point to. The scene
    // reference below needs the harness to exist already.
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    SkinsJournal journal;
};
