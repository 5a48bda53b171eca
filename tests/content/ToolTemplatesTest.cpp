#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/GameContent.h"
#include "content/ToolTemplates.h"
#include "platform/content/AssetDatabase.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "support/GameHarness.h"
#include "tools/Tool.h"
#include "tools/ToolMover.h"
#include "tools/ToolRotationSwapper.h"
#include "tools/ToolsConfig.h"
#include "tools/ToolsController.h"
#include "tools/ToolsInstaller.h"
#include "tools/ToolsSetConfig.h"

namespace {

class ToolTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        database.RegisterType<PhysicsSettings>("PhysicsSettings");
        database.RegisterType<ToolsConfig>("ToolsConfig");
        database.RegisterType<ToolsSetConfig>("ToolsSetConfig");
        database.RegisterType<ToolsInstaller>("ToolsInstaller");
        for (const char* file : {"physics/PhysicsSettings.json", "tools/ToolsConfig.json",
                                 "tools/ToolsSetConfig.json", "installers/ToolsInstaller.json"})
            ASSERT_TRUE(database.LoadFile(content / file, content, &error)) << error;
        Physics::ApplySettings(*database.Find<PhysicsSettings>(GameContent::physicsSettingsName));
        ToolTemplates::Register();
        harness.EmptyScene();
    }

    const std::filesystem::path content = MOLAR_CONTENT_DIR;
    GameHarness harness;
    AssetDatabase database;
};

TEST_F(ToolTemplatesTest, EveryToolTemplateCarriesTheRigOfItsIssue) {
    const int toolLayer = LayerMask::NameToLayer("Tool");
    ASSERT_GE(toolLayer, 0);
    for (size_t i = 0; i < ToolsController::toolPaths.size(); ++i) {
        const std::string name(ToolsController::toolPaths[i]);
        const auto issue = static_cast<ToothIssueDefinition>(i + 1);
        const Template* original = Resources::Load(name);
        ASSERT_NE(original, nullptr) << name;
        GameObject& root = Instantiate(*original);

        auto* mover = root.GetComponent<ToolMover>();
        ASSERT_NE(mover, nullptr) << name;
        EXPECT_EQ(mover->fixedIssue, issue) << name;
        ASSERT_NE(mover->toolTeethPivot, nullptr) << name;
        auto* circle = mover->toolTeethPivot->gameObject().GetComponent<SpriteRenderer>();
        ASSERT_NE(circle, nullptr) << name;
        EXPECT_NE(circle->sprite, nullptr) << name;

        auto* tool = root.GetComponentInChildren<Tool>(true);
        ASSERT_NE(tool, nullptr) << name;
        EXPECT_EQ(tool->fixedIssue, issue) << name;
        EXPECT_NE(&tool->gameObject(), &root)
            << name << ": the tool resets its own place, so it is not the mover";
        auto* body = tool->gameObject().GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr) << name;
        EXPECT_TRUE(body->isKinematic) << name;
        auto* capsule = tool->gameObject().GetComponentInChildren<CapsuleCollider>(true);
        ASSERT_NE(capsule, nullptr) << name;
        EXPECT_TRUE(capsule->isTrigger()) << name;
        EXPECT_EQ(capsule->gameObject().layer, toolLayer) << name;
        EXPECT_EQ(capsule->attachedRigidbody(), body) << name;

        auto* swapper = root.GetComponentInChildren<ToolRotationSwapper>(true);
        ASSERT_NE(swapper, nullptr) << name;
        EXPECT_EQ(swapper->fixedIssue, issue) << name;
    }
}

// The aiming circle eases to the depth of the jaw the tool is over; both depths must fall on the contact
// volume, or the circle would show a spot the tool cannot treat.
TEST_F(ToolTemplatesTest, ShippedAimingDepthsLieOnTheContactVolume) {
    const auto* installer = database.Find<ToolsInstaller>("ToolsInstaller");
    ASSERT_NE(installer, nullptr);
    ASSERT_NE(installer->config, nullptr);
    for (size_t i = 0; i < ToolsController::toolPaths.size(); ++i) {
        const std::string name(ToolsController::toolPaths[i]);
        GameObject& root = Instantiate(*Resources::Load(name));
        auto* capsule = root.GetComponentInChildren<CapsuleCollider>(true);
        ASSERT_NE(capsule, nullptr) << name;
        ASSERT_EQ(capsule->direction(), 2) << name;
        const Vector3 centre = root.transform().InverseTransformPoint(capsule->transform().position());
        const float near = centre.z - capsule->height() * 0.5f;
        const float far = centre.z + capsule->height() * 0.5f;
        const ToolsConfig* record =
            installer->config->GetConfigForTool(static_cast<ToothIssueDefinition>(i + 1));
        ASSERT_NE(record, nullptr) << name;
        for (float depth : {record->topTeethToolDistance, record->botTeethToolDistance}) {
            EXPECT_GE(depth, near) << name;
            EXPECT_LE(depth, far) << name;
        }
        EXPECT_LE(record->workingRadius * record->workingRadiusGrowAmount, capsule->height() * 0.5f) << name;
    }
}

}  // namespace
