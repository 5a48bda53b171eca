#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "flow/CameraConfig.h"
#include "game/InjectMrg.h"
#include "platform/core/Screen.h"
#include "platform/events/Subscription.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"
#include "tools/Tool.h"
#include "tools/ToolMover.h"
#include "tools/ToolRotationSwapper.h"
#include "tools/ToolsController.h"
#include "tools/ToolsSetConfig.h"

using Issue = ToothIssueDefinition;

inline constexpr float frame = GameHarness::frameTime;
inline constexpr float screenWidth = 1000;
inline constexpr float screenHeight = 2000;

// Stand-in tool template for issue n: a root with the mover, an aiming pivot with its sprite, a model child
// carrying the Tool, its kinematic body and its capsule, and a head under the model that the rotation swapper
// turns.
inline void RegisterStandInTool(std::string_view name, int issue) {
    Resources::Register(std::string(name), [issue](GameObject& root) {
        Scene& scene = root.scene();
        auto& mover = root.AddComponent<ToolMover>();
        mover.fixedIssue = static_cast<Issue>(issue);
        GameObject& pivot = scene.CreateGameObject("TargetPivot", &root.transform());
        pivot.AddComponent<SpriteRenderer>();
        mover.toolTeethPivot = &pivot.transform();
        GameObject& model = scene.CreateGameObject("Model", &root.transform());
        model.AddComponent<Rigidbody>().isKinematic = true;
        auto& tool = model.AddComponent<Tool>();
        tool.fixedIssue = static_cast<Issue>(issue);
        auto& capsule = model.AddComponent<CapsuleCollider>();
        capsule.SetIsTrigger(true);
        capsule.SetRadius(0.5f);
        GameObject& head = scene.CreateGameObject("Head", &model.transform());
        head.AddComponent<ToolRotationSwapper>().fixedIssue = static_cast<Issue>(issue);
    });
}

// A scene with the registry holding a set of fresh tool records and the camera record; components find the
// records through the registry, as tool templates do in the game.
class ToolsFixture : public ::testing::Test {
protected:
    ToolsFixture() {
        Screen::SetSize(static_cast<int>(screenWidth), static_cast<int>(screenHeight));
        ToolsConfig** slots[] = {&set.drillConfig,     &set.fillerConfig,         &set.extractorConfig,
                                 &set.goldenerConfig,  &set.bracesInserterConfig, &set.engraverConfig,
                                 &set.sharpenerConfig, &set.destructionConfig,    &set.suctionConfig};
        for (size_t i = 0; i < configs.size(); ++i) *slots[i] = &configs[i];
        ConstructionScope construction(scene);
        registry = &scene.CreateGameObject("InjectMrg").AddComponent<InjectMrg>();
        registry->_toolSetConfig = &set;
        registry->_cameraConfig = &camera;
    }

    ToolsConfig& ConfigOf(Issue issue) { return configs[static_cast<size_t>(issue) - 1]; }

    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    std::array<ToolsConfig, 9> configs;
    ToolsSetConfig set;
    CameraConfig camera;
    InjectMrg* registry = nullptr;
};
