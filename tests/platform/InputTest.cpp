/*
 * Queues scripted input on the harness, advances it with Step and checks what game code reads
 * through the static Input calls. Scripted actions are spread over frames in the order they were
 * queued, so each check depends on how many Steps came before it.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"

namespace {

// Samples what the game sees of the pointer during each Update.
class PointerProbe : public Component {
public:
    struct Sample {
        bool held, pressed, released;
        float x, y;
    };
    std::vector<Sample> samples;

    // Sampling here, rather than after Step, records what a component sees in its own Update, one
    // sample per frame.
    void Update() override {
        Vector3 p = Input::mousePosition();
        samples.push_back({Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), p.x, p.y});
    }
};

TEST(Input, ScriptedActionsReachTheGameOneFrameEach) {
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    auto& probe = scene.CreateGameObject("probe").AddComponent<PointerProbe>();
    harness.input().Press({540, 900});
    harness.input().Move({600, 950});
    harness.input().Release();
    // Three actions take a frame each, even the move and release; the fourth frame shows that the
    // release does not repeat.
    harness.Step(4);
    ASSERT_EQ(probe.samples.size(), 4u);
    EXPECT_TRUE(probe.samples[0].held && probe.samples[0].pressed && !probe.samples[0].released);
    EXPECT_FLOAT_EQ(probe.samples[0].x, 540);
    EXPECT_TRUE(probe.samples[1].held && !probe.samples[1].pressed);
    EXPECT_FLOAT_EQ(probe.samples[1].y, 950);
    EXPECT_TRUE(!probe.samples[2].held && probe.samples[2].released);
    EXPECT_TRUE(!probe.samples[3].held && !probe.samples[3].released);
    EXPECT_FLOAT_EQ(probe.samples[3].x, 600);  // the pointer stays where it was let go
}

TEST(Input, KeysArePressedForOneFrameAndOnlyButtonZeroExists) {
    GameHarness harness;
    harness.EmptyScene();
    // One Key call covers two frames: Escape is down in the first and up in the second. The press
    // queued behind it is checked after the third.
    harness.input().Key(KeyCode::Escape);
    harness.input().Press({1, 1});
    harness.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::E));
    harness.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    harness.Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

}  // namespace
