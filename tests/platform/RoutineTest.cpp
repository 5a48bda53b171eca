/*
 * Checks when a component's routines run, wait and stop. The runner component records its progress
 * in steps and ticks while the harness advances whole frames, so each test compares that record
 * with the number of frames stepped. Frames last a sixtieth of a second here, which is what turns
 * delays in seconds into exact step counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"

namespace {

class Runner : public Component {
public:
    std::vector<std::string> steps;

    Routine Waits() {
        steps.push_back("begin");
        co_await NextFrame();
        steps.push_back("next frame " + std::to_string(Time::frameCount()));
        co_await WaitSeconds(0.5f);
        steps.push_back("half a second");
        co_await Nested();
        steps.push_back("after nested");
    }

    Routine Nested() {
        steps.push_back("nested");
        co_await EndOfFrame();
        steps.push_back("nested end of frame");
    }

    // The first tick comes inside StartRoutine, before any frame. The loop has no exit, so a count
    // that stands still shows the routine was stopped from outside.
    Routine Forever() {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }

    Routine DeactivatesItself() {
        co_await NextFrame();
        gameObject().SetActive(false);
        steps.push_back("still running until the next wait");
        co_await NextFrame();
        steps.push_back("never");
    }

    int ticks = 0;
};

class RoutineTest : public ::testing::Test {
protected:
    // Each member is built from the one above it, so this order of declaration must stay.
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& object = scene.CreateGameObject("runner");
    Runner& runner = object.AddComponent<Runner>();
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenAtEachWaitsPoint) {
    runner.StartRoutine(runner.Waits());
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin"}));
    harness.Step();  // started before frame 0, it waits for the frame after
    EXPECT_EQ(runner.steps.size(), 1u);
    harness.Step();
    EXPECT_EQ(runner.steps.back(), "next frame 1");
    // These steps run frames 2 to 30, one short of the 30 frames that 0.5 s takes from frame 1.
    harness.Step(29);
    EXPECT_EQ(runner.steps.size(), 2u);  // 0.5 s after frame 1 is frame 31
    harness.Step();
    // Frame 31 runs all the rest: the nested routine starts at once, its end-of-frame wait ends in
    // the same step, and the outer routine then continues.
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin", "next frame 1", "half a second", "nested",
                                                      "nested end of frame", "after nested"}));
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDeactivated) {
    runner.StartRoutine(runner.Forever());
    harness.Step(3);
    int ticks = runner.ticks;
    // Reactivating the object must not revive the routine, so the count has to stay where it was.
    object.SetActive(false);
    object.SetActive(true);
    harness.Step(3);
    EXPECT_EQ(runner.ticks, ticks);
}

TEST_F(RoutineTest, StopsWhenItsComponentIsDestroyed) {
    runner.StartRoutine(runner.Forever());
    harness.Step();
    Destroy(runner);
    harness.Step(3);  // the component is gone: nothing may resume into it
    EXPECT_EQ(object.GetComponent<Runner>(), nullptr);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsObjectFinishesItsStepAndStops) {
    runner.StartRoutine(runner.DeactivatesItself());
    harness.Step(3);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"still running until the next wait"}));
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatRoutine) {
    RoutineId forever = runner.StartRoutine(runner.Forever());
    runner.StartRoutine(runner.Waits());
    runner.StopRoutine(forever);
    harness.Step(40);
    // The single tick is the one made by StartRoutine itself.
    EXPECT_EQ(runner.ticks, 1);
    EXPECT_EQ(runner.steps.back(), "after nested");
}

TEST_F(RoutineTest, NoRoutineStartsOnAnInactiveObject) {
    object.SetActive(false);
    // An id of 0 means that no routine was started.
    EXPECT_EQ(runner.StartRoutine(runner.Forever()), 0u);
}

TEST_F(RoutineTest, InvokeCallsOnceAfterItsDelayUnlessCancelled) {
    int calls = 0;
    runner.Invoke(0.1f, [&] { ++calls; });
    // 0.1 s is six frames: the call must still be pending after six steps and made by the eighth.
    harness.Step(6);
    EXPECT_EQ(calls, 0);
    harness.Step(2);
    EXPECT_EQ(calls, 1);
    harness.Step(10);
    EXPECT_EQ(calls, 1);
    runner.Invoke(0.1f, [&] { ++calls; });
    runner.CancelInvoke();
    harness.Step(10);
    EXPECT_EQ(calls, 1);
}

}  // namespace
