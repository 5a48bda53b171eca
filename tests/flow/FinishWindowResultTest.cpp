// What the finish window shows for each result: a failure is no occasion for stars, a gold offer or the
// next stage's number, and its button is a retry.
#include <gtest/gtest.h>

#include <string>

#include "content/FinishWindowBuilder.h"
#include "flow/ContinueButton.h"
#include "flow/FontMrg.h"
#include "flow/StageFinishedWindow.h"
#include "flow/StagesController.h"
#include "platform/content/TextAsset.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace {

class FinishWindowResultTest : public ::testing::Test {
protected:
    FinishWindowResultTest() {
        table.assetName = "Texts";
        table.text = "COMPLETE=完成！\nTry Again=再试一次\nContinue=继续\nRetry=重试\n";
        {
            ConstructionScope construction(scene);
            scene.CreateGameObject("FontMrg").AddComponent<FontMrg>().objectsInfoListText = &table;
        }
        canvas.AddComponent<Canvas>();
        StagesController::RequestStageSpawn.Raise(0, nullptr);
    }

    bool Shown(const char* path) {
        Transform* found = window.transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found != nullptr && found->gameObject().activeInHierarchy();
    }

    TextAsset table;
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& canvas = scene.CreateGameObject("Canvas");
    GameObject& window = FinishWindowBuilder::Build(canvas);
};

TEST_F(FinishWindowResultTest, EachResultShowsItsOwnPartsAndTheButtonsCaption) {
    struct Case {
        const char* name;
        bool success;
        bool stars;
        const char* caption;
    };
    // Alternating, so that every part is seen to come back after the other result hid it.
    const Case cases[] = {
        {"won", true, true, "继续"},
        {"failed", false, false, "重试"},
        {"won after a failure", true, true, "继续"},
        {"failed after a win", false, false, "重试"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StagesController::StageStarted.Raise(3, nullptr);
        StagesController::StageFinished.Raise(3, c.success, false);
        harness.StepSeconds(7.5f);
        EXPECT_EQ(Shown("Panel/Stars"), c.stars);
        EXPECT_EQ(Shown("Panel/RewardSlot"), c.success);
        EXPECT_EQ(Shown("Panel/Progress/NextStageBadge"), c.success);
        EXPECT_EQ(Shown("Panel/FailureAdvice"), !c.success);
        // What stays whatever the result: the verdict, the stage and the way on.
        EXPECT_TRUE(Shown("Panel/ResultBackground"));
        EXPECT_TRUE(Shown("Panel/StageLabel"));
        EXPECT_TRUE(Shown("Buttons/ContinueButton"));
        const Text* label =
            window.transform().Find("Buttons/ContinueButton/Label")->gameObject().GetComponent<Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.caption);
        EXPECT_TRUE(label->isActiveAndEnabled());
    }
}

}  // namespace
