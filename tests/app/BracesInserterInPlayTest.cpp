#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "StageInPlay.h"
#include "content/GameContent.h"
#include "game/InjectMrg.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "tools/Tool.h"
#include "tools/ToolsController.h"
#include "treatments/braces/Braces.h"
#include "treatments/braces/BracesConfig.h"
#include "treatments/braces/BracesInserterTool.h"

namespace {

// The braces inserter as the shipped game makes it: tools come from their template outside the container,
// so the inserter reads the shipped braces record through the registry, swings its whole model by it and
// gives back the contact the tool works with.
TEST(BracesInserterInPlay, ShippedInserterSwingsItsWholeModelByTheShippedRecord) {
    StageInPlay stage;
    ASSERT_TRUE(stage.ok);
    const BracesConfig* shipped = GameContent::assets().Find<BracesConfig>("BracesConfig");
    ASSERT_NE(shipped, nullptr);
    ASSERT_NE(InjectMrg::instance, nullptr);
    EXPECT_EQ(InjectMrg::instance->_bracesConfig, shipped);

    GameObject* root = nullptr;
    {
        ConstructionScope construction(*SceneManager::activeScene());
        root = &Instantiate(*Resources::Load(ToolsController::toothPath5));
    }
    stage.harness.Step();
    BracesInserterTool* inserter = root->GetComponentInChildren<BracesInserterTool>(true);
    ASSERT_NE(inserter, nullptr);
    const Tool* tool = root->GetComponentInChildren<Tool>(true);
    ASSERT_NE(tool, nullptr);
    // The contact it turns off is the one the tool works with, and every part of the model swings.
    EXPECT_EQ(inserter->workingCollider, tool->gameObject().GetComponentInChildren<CapsuleCollider>(true));
    ASSERT_NE(inserter->attachementBaseObject, nullptr);
    for (const Renderer* part : inserter->transform().gameObject().GetComponentsInChildren<Renderer>(true)) {
        bool swings = false;
        for (const Transform* t = &part->transform(); t != nullptr; t = t->parent())
            swings |= t == inserter->toolTransform;
        EXPECT_TRUE(swings) << part->gameObject().name;
    }

    const Vector3 rest = inserter->toolTransform->localPosition();
    Braces::Attached.Raise();
    float farthest = 0;
    for (int frame = 0; frame < 120 && inserter->swapping(); ++frame) {
        stage.harness.Step();
        farthest = std::max(farthest, (inserter->toolTransform->localPosition() - rest).magnitude());
    }
    EXPECT_FALSE(inserter->swapping());
    EXPECT_NEAR(farthest, shipped->toolSwapAnimationDistance * std::sqrt(2.0f),
                shipped->toolSwapAnimationDistance * 0.05f);
    EXPECT_LT((inserter->toolTransform->localPosition() - rest).magnitude(), 1e-5f);
}

}  // namespace
