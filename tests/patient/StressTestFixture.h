#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/StagesController.h"
#include "game/StageConfig.h"
#include "game/ToothIssueDefinition.h"
#include "patient/StressConfig.h"
#include "patient/StressController.h"
#include "platform/di/Container.h"
#include "platform/events/Subscription.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"
#include "teeth/TeethController.h"
#include "tools/Tool.h"

// Everything the stress controller raises: each reported level, and the failure in one ordered journal.
class StressRecorder {
public:
    StressRecorder() {
        _subscriptions.push_back(
            StressController::LevelChanged.Subscribe([this](float level) { levels.push_back(level); }));
        _subscriptions.push_back(
            StressController::FailedOnIssue.Subscribe([this](ToothIssueDefinition issue) {
                journal.push_back("failed " + std::string(EnumName(issue)));
            }));
        _subscriptions.push_back(
            StressController::LimitReached.Subscribe([this] { journal.push_back("limit"); }));
        _subscriptions.push_back(
            StagesController::StageFinished.Subscribe([this](int stage, bool success, bool) {
                journal.push_back("finished " + std::to_string(stage) + (success ? " success" : " failure"));
            }));
    }

    float last() const { return levels.empty() ? -1.0f : levels.back(); }

    std::vector<float> levels;
    std::vector<std::string> journal;

private:
    std::vector<Subscription> _subscriptions;
};

// A fresh engine, a stress record with the default curve and the bands of the shipped content, and a stage
// of stress 1.
class StressFixture : public ::testing::Test {
protected:
    StressFixture() {
        config.smallStressValue = 0.35f;
        config.mediumStressValue = 0.7f;
        config.lowStressColor = Color(0, 1, 0, 1);
        config.highStressColor = Color(1, 0, 0, 1);
        stage.stress = 1;
    }

    void Bind() {
        container.BindInstance<StressConfig>(&config);
        scene.SetContainer(&container);
    }

    StressController& CreateController() {
        Bind();
        ConstructionScope construction(scene);
        return scene.CreateGameObject("StressController").AddComponent<StressController>();
    }

    // A stage is requested and its first cleaning stage opens with the tool working.
    void BeginWorking(ToothIssueDefinition issue = ToothIssueDefinition::Plaque) {
        StagesController::RequestStageSpawn.Raise(0, &stage);
        TeethController::CleaningStageChanged.Raise(issue, ToothIssueDefinition::None, 1);
        Tool::Working.Raise(true);
    }

    StressConfig config;
    StageConfig stage;
    Container container;
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    StressRecorder recorder;
};
