#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "StageInPlay.h"
#include "patient/FaceFakeBreathe.h"
#include "tools/Tool.h"

namespace {

// A drag as a finger makes it: a press in the middle of the screen, then moves of a few pixels a frame
// through the given offsets from the press point.
struct Drag {
    const char* name;
    std::vector<Vector2> path;
    bool working;
    // Screen pixels the tool's tip should travel per pixel of drag, along the drag's net direction.
    float minRatio;
    float maxRatio;
};

constexpr float pace = 12;  // pixels a frame, a brisk finger

// Moves the finger from where it is to `to` at the pace, a frame at a time.
void MoveTo(StageInPlay& stage, Vector2 to) {
    const Vector2 from = stage.finger();
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from).magnitude() / pace)));
    for (int i = 1; i <= steps; ++i) stage.Hold(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
}

TEST(ToolSteeringTest, TheToolsTipFollowsTheFingerPixelForPixelWorkingOrNot) {
    StageInPlay stage;
    ASSERT_TRUE(stage.ok);
    const Vector2 grip{StageInPlay::Width() * 0.5f, StageInPlay::Height() * 0.4f};
    std::vector<Drag> drags;
    for (bool working : {false, true}) {
        drags.push_back({"small right", {{30, 0}}, working, 0.8f, 1.25f});
        drags.push_back({"small up", {{0, 30}}, working, 0.8f, 1.25f});
        drags.push_back({"large left", {{-250, 0}}, working, 0.8f, 1.25f});
        drags.push_back({"large down", {{0, -200}}, working, 0.8f, 1.25f});
        drags.push_back({"diagonal", {{120, 90}}, working, 0.8f, 1.25f});
        // Scrubbing on one tooth ends where it began: the tool is back on the same spot.
        std::vector<Vector2> scrub;
        for (int k = 0; k < 8; ++k) {
            scrub.push_back({40, 10});
            scrub.push_back({-40, -10});
        }
        scrub.push_back({0, 0});
        drags.push_back({"back and forth", scrub, working, 0, 0});
    }
    for (const Drag& drag : drags) {
        SCOPED_TRACE(std::string(drag.name) + (drag.working ? ", working" : ", idle"));
        Tool::Working.Raise(drag.working);
        stage.Hold(grip);
        stage.harness.Step(30);
        const Vector2 before = stage.TipOnScreen();
        for (Vector2 offset : drag.path) MoveTo(stage, grip + offset);
        const Vector2 moved = stage.TipOnScreen() - before;
        const Vector2 net = drag.path.back();
        if (net.magnitude() < 1) {
            EXPECT_LT(moved.magnitude(), 3) << "drifted by " << moved.x << ", " << moved.y;
        } else {
            const float along = Vector2::Dot(moved, net.normalized()) / net.magnitude();
            const float across = std::abs(moved.x * net.y - moved.y * net.x) / net.magnitude();
            EXPECT_GE(along, drag.minRatio);
            EXPECT_LE(along, drag.maxRatio);
            EXPECT_LT(across, 0.25f * net.magnitude()) << "went sideways";
            std::printf("%-16s %-7s tip %.2f px per px of drag\n", drag.name,
                        drag.working ? "working" : "idle", along);
        }
        // Back to the middle for the next drag, and a still finger lets the tool come to rest.
        MoveTo(stage, grip);
        stage.Lift();
        stage.harness.Step(60);
    }
    Tool::Working.Raise(false);
}

TEST(ToolSteeringTest, AfterAFlickTheToolGlidesABitAndStops) {
    StageInPlay stage;
    ASSERT_TRUE(stage.ok);
    const Vector2 grip{StageInPlay::Width() * 0.5f, StageInPlay::Height() * 0.4f};
    stage.Hold(grip);
    MoveTo(stage, grip + Vector2{120, 0});
    const Vector2 atRelease = stage.TipOnScreen();
    stage.Lift();
    stage.harness.StepSeconds(0.3f);
    const Vector2 afterGlide = stage.TipOnScreen();
    stage.harness.StepSeconds(0.5f);
    const float glide = afterGlide.x - atRelease.x;
    EXPECT_GT(glide, 2) << "no glide at all";
    EXPECT_LT(glide, 60) << "glides on too far";
    // The camera still turns after the tool for a while; the tool itself has stopped.
    EXPECT_LT(stage.Mover()->lastHorizontalSpeed(), 1e-3f);
}

TEST(ToolSteeringTest, AStillToolStaysOnItsToothWhileTheClientBreathes) {
    StageInPlay stage;
    ASSERT_TRUE(stage.ok);
    stage.harness.StepSeconds(2);
    std::vector<Tooth*> teeth = stage.PlayableTeeth();
    ASSERT_FALSE(teeth.empty());
    Tooth* nearest = teeth.front();
    for (Tooth* tooth : teeth) {
        if (Vector3::Distance(tooth->transform().position(), stage.TipInWorld()) <
            Vector3::Distance(nearest->transform().position(), stage.TipInWorld()))
            nearest = tooth;
    }
    float least = 1e9f;
    float most = 0;
    // Two breaths and more, with the finger off the screen.
    const int frames =
        static_cast<int>(2 * 2 * Mathf::PI / FaceFakeBreathe::idleRate / GameHarness::frameTime);
    for (int frame = 0; frame < frames; ++frame) {
        stage.harness.Step();
        const float distance = Vector3::Distance(nearest->transform().position(), stage.TipInWorld());
        least = std::min(least, distance);
        most = std::max(most, distance);
    }
    // Well inside the tool's reach of a fragment (its contact radius, 0.012).
    EXPECT_LT(most - least, 0.01f);
    EXPECT_GT(most - least, 0.0f) << "the face does not breathe";
}

}  // namespace
