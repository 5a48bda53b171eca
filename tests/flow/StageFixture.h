#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "flow/ContinueButton.h"
#include "flow/StagesController.h"
#include "flow/StagesInstaller.h"
#include "game/StageConfig.h"
#include "platform/di/Container.h"
#include "platform/events/Subscription.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/PublisherSdk.h"
#include "support/GameHarness.h"

// A publisher SDK whose store-review switch the test sets.
class SwitchableSdk : public PublisherSdk {
public:
    bool released = true;

    bool ReviewSwitch() const override { return released; }
};

// Records what the stage loop raises, and every log line, in one ordered journal.
class StageRecorder {
public:
    struct Pick {
        int stage;
        StageConfig* config;
    };
    struct Finish {
        int stage;
        bool success;
        bool skipped;
        int storedStageDuringRaise;
    };

    StageRecorder() {
        _subscriptions.push_back(
            StagesController::RequestStageSpawn.Subscribe([this](int stage, StageConfig* config) {
                spawns.push_back({stage, config});
                journal.push_back("spawn " + std::to_string(stage) + " " + Name(config));
            }));
        _subscriptions.push_back(
            StagesController::StageStarted.Subscribe([this](int stage, StageConfig* config) {
                starts.push_back({stage, config});
                journal.push_back("started " + std::to_string(stage) + " " + Name(config));
            }));
        _subscriptions.push_back(
            StagesController::StageFinished.Subscribe([this](int stage, bool success, bool skip) {
                finishes.push_back({stage, success, skip, Prefs::GetInt("Stage", -1)});
                journal.push_back("finished " + std::to_string(stage));
            }));
        _subscriptions.push_back(StagesController::StageStartupAnimation.Subscribe([this](float value) {
            animation.push_back(value);
            journal.push_back("animation");
        }));
        _subscriptions.push_back(StagesController::StageProgressChanged.Subscribe(
            [this](float) { journal.push_back("progress"); }));
        _sink = Log::AddSink([this](const LogLine& line) { journal.push_back("log " + line.text); });
    }
    ~StageRecorder() { Log::RemoveSink(_sink); }
    StageRecorder(const StageRecorder&) = delete;
    StageRecorder& operator=(const StageRecorder&) = delete;

    void Clear() {
        spawns.clear();
        starts.clear();
        finishes.clear();
        animation.clear();
        journal.clear();
    }

    // Position of the first journal entry equal to `entry`, or -1.
    int IndexOf(const std::string& entry) const {
        auto found = std::find(journal.begin(), journal.end(), entry);
        return found == journal.end() ? -1 : static_cast<int>(found - journal.begin());
    }

    std::vector<Pick> spawns;
    std::vector<Pick> starts;
    std::vector<Finish> finishes;
    std::vector<float> animation;
    std::vector<std::string> journal;

private:
    static std::string Name(const StageConfig* config) {
        return config != nullptr ? config->assetName : "null";
    }

    std::vector<Subscription> _subscriptions;
    int _sink = 0;
};

// A fresh engine with a stage list of its own, a switchable SDK and a recorder. The controller is created
// inside a construction on a scene whose container holds the list, so it is injected before it wakes.
class StageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        PublisherSdk::SetCurrent(&sdk);
        // A value left by an earlier run: the controller must take its own from the store.
        StagesController::_currentStageId = -99;
    }
    void TearDown() override { PublisherSdk::SetCurrent(nullptr); }

    // Stages named "s0", "s1", ...
    void MakeStages(int count) {
        for (int i = 0; i < count; ++i) {
            auto config = std::make_unique<StageConfig>();
            config->assetName = "s";
            config->assetName += std::to_string(i);
            stages.push_back(config.get());
            _configs.push_back(std::move(config));
        }
    }

    StagesController& CreateController() {
        container.BindInstance<StageList>(&stages);
        scene.SetContainer(&container);
        ConstructionScope construction(scene);
        return scene.CreateGameObject("StagesController").AddComponent<StagesController>();
    }

    // Creates the controller over `count` stages with `stored` as the stored stage, and runs its first
    // frame, which makes the first request.
    StagesController& Launch(int count, int stored) {
        MakeStages(count);
        Prefs::SetInt("Stage", stored);
        StagesController& controller = CreateController();
        harness.Step();
        return controller;
    }

    // The list position of a recorded entry, or -1 when it is not in the list.
    int IndexOf(const StageConfig* config) const {
        auto found = std::find(stages.begin(), stages.end(), config);
        return found == stages.end() ? -1 : static_cast<int>(found - stages.begin());
    }

    static void RequestNext() { ContinueButton::RequestNextStage.Raise(); }

    SwitchableSdk sdk;
    Container container;
    StageList stages;

private:
    std::vector<std::unique_ptr<StageConfig>> _configs;

protected:
    // After the list and the container, so the scene goes first.
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    StageRecorder recorder;
};
