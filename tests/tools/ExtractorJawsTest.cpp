/*
 * Drives a two-jaw controller through the static ToolNormalizedPositionChanged event and compares
 * the local rotations of the two parts with the expected angles. Build makes a root with two child
 * parts and hands their transforms to the controller, so a test has to call it before raising
 * positions. The tests cover the opening curve, closing again and a jaw left unassigned.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "support/GameHarness.h"
#include "tools/ToolExtractorController.h"
#include "tools/ToolMover.h"

namespace {

class ExtractorJawsTest : public ::testing::Test {
protected:
    void Build(bool withTop = true, bool withBot = true) {
        ConstructionScope construction(scene);
        GameObject& root = scene.CreateGameObject("Pivot_Extractor");
        top = &scene.CreateGameObject("Top", &root.transform()).transform();
        bot = &scene.CreateGameObject("Bot", &root.transform()).transform();
        auto& jaws = root.AddComponent<ToolExtractorController>();
        jaws.topPart = withTop ? top : nullptr;
        jaws.botPart = withBot ? bot : nullptr;
    }

    static void ExpectZ(const Transform& part, float degrees) {
        // Comparing rotations instead of euler numbers lets -10 match a part that reads back as
        // 350.
        EXPECT_LT(Quaternion::Angle(part.localRotation(), Quaternion::Euler(0, 0, degrees)), 0.01f)
            << "wanted " << degrees << " got " << part.localEulerAngles().z;
    }

    LogCapture capture;
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    Transform* top = nullptr;
    Transform* bot = nullptr;
};

TEST_F(ExtractorJawsTest, JawsOpenOverTheLastStretchAtEitherEndOfTheVerticalRange) {
    Build();
    struct Case {
        float vertical;
        float opening;
    };
    // The opening runs from 0 at 0.3 to 1 at 0, and likewise from 0.7 to 1, clamped outside: 0.06
    // gives (0.3 - 0.06) / 0.3 = 0.8, so top turns to -8 and bot to 32.
    const Case cases[] = {{0.5f, 0}, {0.3f, 0}, {0.7f, 0},     {0.15f, 0.5f}, {0.85f, 0.5f},
                          {0, 1},    {1, 1},    {0.06f, 0.8f}, {-0.4f, 1},    {1.6f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertical);
        ToolMover::ToolNormalizedPositionChanged.Raise(0.5f, c.vertical);
        ExpectZ(*top, -10 * c.opening);
        ExpectZ(*bot, 40 * c.opening);
    }
}

TEST_F(ExtractorJawsTest, JawsCloseAgainWhenTheToolComesBackToTheMiddle) {
    Build();
    ToolMover::ToolNormalizedPositionChanged.Raise(0.2f, 1);
    ExpectZ(*bot, 40);
    ToolMover::ToolNormalizedPositionChanged.Raise(0.9f, 0.5f);
    ExpectZ(*top, 0);
    ExpectZ(*bot, 0);
}

TEST_F(ExtractorJawsTest, MissingJawIsReportedAndTheOtherStillMoves) {
    Build(true, false);
    EXPECT_TRUE(capture.Contains("ToolExtractorController 'Pivot_Extractor' is missing a jaw"));
    ToolMover::ToolNormalizedPositionChanged.Raise(0.5f, 0);
    ExpectZ(*top, -10);
    // Bot still exists in the scene but was not handed to the controller, so it keeps its
    // rotation.
    ExpectZ(*bot, 0);
}

}  // namespace
