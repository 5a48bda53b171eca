/*
 * Exercises the spawner that shows the body of a requested stage's client, in its three settings:
 * main menu, stress meter and neither. Tests drive it through the static stage events and the
 * stress level event, then inspect the spawned model, the spawner's scale and the animator
 * triggers. Reading triggers clears them, so each read reports what was set since the previous
 * one. As the events reach every living spawner, a test that loops over settings destroys its
 * spawner before the next pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "patient/ClientAnimationController.h"
#include "patient/ClientsFixture.h"
#include "patient/ClientsSpawner.h"
#include "patient/StressController.h"
#include "platform/math/Random.h"

namespace {

class ClientsSpawnerTest : public ClientsFixture {
protected:
    ClientsSpawnerTest() {
        for (const char* name : {"a", "b", "c"}) clients.push_back(&AddClient(name));
    }

    // Sets the flags while the construction scope is still open. It closes on return, so the
    // spawner is injected with its flags in place; the fixture's Create would close the scope
    // before a caller could set them.
    ClientsSpawner& CreateSpawner(bool mainMenu, bool stressMeter = false) {
        scene.SetContainer(&container);
        ConstructionScope construction(scene);
        auto& spawner = scene.CreateGameObject("Spawner").AddComponent<ClientsSpawner>();
        spawner.isMainMenu = mainMenu;
        spawner.isStressMeter = stressMeter;
        return spawner;
    }

    // The stage number is 0 for any stage, so what the spawner shows has to come from the
    // StageConfig passed along.
    static void Request(StageConfig& stage) { StagesController::RequestStageSpawn.Raise(0, &stage); }
    static Animator& AnimatorOf(GameObject* model) { return *model->GetComponent<Animator>(); }
    static float Scale(const ClientsSpawner& spawner) { return spawner.transform().localScale().x; }

    std::vector<ClientConfig*> clients;
};

TEST_F(ClientsSpawnerTest, ShowsTheStageClientsBodyUnderTheSpawnerWithTheSpawnersFlags) {
    for (bool mainMenu : {true, false}) {
        SCOPED_TRACE(mainMenu);
        ClientsSpawner& spawner = CreateSpawner(mainMenu);
        Request(AddStage(clients[1]));
        ASSERT_NE(spawner.spawnedClient(), nullptr);
        EXPECT_EQ(spawner.spawnedClient()->name, "body_b");
        EXPECT_EQ(spawner.spawnedClient()->transform().parent(), &spawner.transform());
        auto* animation = spawner.spawnedClient()->GetComponent<ClientAnimationController>();
        EXPECT_EQ(animation->isInMainMenu(), mainMenu);
        EXPECT_FALSE(animation->isStressMeter());
        Destroy(spawner.gameObject());
        harness.Step();
    }
}

TEST_F(ClientsSpawnerTest, AStageWithoutClientOrWithABodilessClientShowsARandomRosterBody) {
    // Kept out of the roster as well, so the random choice among a, b and c cannot land on it.
    ClientConfig& bodiless = AddClient("bodiless", false, false);
    for (ClientConfig* client : {static_cast<ClientConfig*>(nullptr), &bodiless}) {
        SCOPED_TRACE(client != nullptr ? "client without view" : "no client");
        ClientsSpawner& spawner = CreateSpawner(true);
        StageConfig& stage = AddStage(client);
        for (int draw = 0; draw < 6; ++draw) {
            // Predicts the spawner's choice: save the random state, make the same draw, then put
            // the state back so that the spawner repeats it. This holds only while the roster
            // index is the first number the spawner draws on a request.
            const Random::State before = Random::state();
            const int expected = Random::Range(0, static_cast<int>(roster.size()));
            Random::state(before);
            Request(stage);
            ASSERT_NE(spawner.spawnedClient(), nullptr);
            EXPECT_EQ(spawner.spawnedClient()->name, roster[static_cast<size_t>(expected)]->view->name);
        }
        // The substitute is for display only and must not be written into the stage.
        EXPECT_EQ(stage.client, client);
        Destroy(spawner.gameObject());
        harness.Step();
    }
}

TEST_F(ClientsSpawnerTest, TheMainMenuDropsTheOldModelAtOnceAndOtherSpawnersAfterFifteenHundredthsOfASecond) {
    struct Case {
        bool mainMenu;
        int framesAlive;  // after the request; 8 frames are 0.133 s
    };
    // The old body is looked for after 8 frames (0.133 s) and again after 3 more (0.183 s), one on
    // either side of 0.15 s. With 0 frames the main menu case checks straight after the request,
    // without a step.
    for (const Case c : {Case{true, 0}, Case{false, 8}}) {
        SCOPED_TRACE(c.mainMenu);
        ClientsSpawner& spawner = CreateSpawner(c.mainMenu);
        Request(AddStage(clients[0]));
        harness.Step();
        Request(AddStage(clients[1]));
        EXPECT_EQ(spawner.spawnedClient()->name, "body_b");
        if (c.framesAlive > 0) {
            harness.Step(c.framesAlive);
            EXPECT_NE(scene.Find("body_a"), nullptr);
            harness.Step(3);
        }
        EXPECT_EQ(scene.Find("body_a"), nullptr);
        EXPECT_NE(scene.Find("body_b"), nullptr);
        Destroy(spawner.gameObject());
        harness.Step();
    }
}

TEST_F(ClientsSpawnerTest, TheModelGrowsTowardTenDuringTheStageAndShrinksBackAfterIt) {
    ClientsSpawner& spawner = CreateSpawner(false);
    // A scale other than 1, so the check after the request proves that a new client resets it.
    spawner.transform().SetLocalScale(Vector3::one * 4);
    Request(AddStage(clients[0]));
    EXPECT_FLOAT_EQ(Scale(spawner), 1);
    StagesController::StageStarted.Raise(0, stages[0]);
    harness.Step(60);
    // Each frame closes 3/60 of the remaining gap.
    const float remaining = std::pow(1 - 3 * GameHarness::frameTime, 60.0f);
    EXPECT_NEAR(Scale(spawner), 10 - 9 * remaining, 1e-3f);
    EXPECT_EQ(spawner.transform().localScale(), Vector3::one * Scale(spawner));
    StagesController::StageFinished.Raise(0, true, false);
    // The finish jumps to the full 10 from about 9.59, so the way back starts from a known size
    // even if growth was cut short.
    EXPECT_FLOAT_EQ(Scale(spawner), 10);
    harness.Step(60);
    EXPECT_NEAR(Scale(spawner), 1 + 9 * remaining, 1e-3f);
}

TEST_F(ClientsSpawnerTest, TheStressMeterNeverEasesItsScaleNorPlaysLeavingOrResultAnimations) {
    ClientsSpawner& spawner = CreateSpawner(false, true);
    Request(AddStage(clients[0]));
    GameObject* first = spawner.spawnedClient();
    EXPECT_TRUE(first->GetComponent<ClientAnimationController>()->isStressMeter());
    // Taking the opening trigger here also clears it, so the empty results further down mean that
    // nothing new was set.
    EXPECT_EQ(TakeTriggers(AnimatorOf(first)), (std::vector<std::string>{"Stress_Happy"}));
    StagesController::StageStarted.Raise(0, stages[0]);
    harness.Step(30);
    EXPECT_FLOAT_EQ(Scale(spawner), 1);
    // A failed finish, as the restart button's, leaves the meter in view: its client keeps its size.
    StagesController::StageFinished.Raise(0, false, false);
    // Goes past the three seconds after which another spawner would play the stage's result.
    harness.StepSeconds(4);
    EXPECT_FLOAT_EQ(Scale(spawner), 1);
    EXPECT_TRUE(TakeTriggers(AnimatorOf(first)).empty());
    Request(AddStage(clients[1]));
    EXPECT_TRUE(TakeTriggers(AnimatorOf(first)).empty());
    EXPECT_EQ(TakeTriggers(AnimatorOf(spawner.spawnedClient())), (std::vector<std::string>{"Stress_Happy"}));
}

TEST_F(ClientsSpawnerTest, TheLeavingModelPlaysSadInTheMainMenuAndOutElsewhereWhileTheNewOneWaits) {
    for (bool mainMenu : {true, false}) {
        SCOPED_TRACE(mainMenu);
        ClientsSpawner& spawner = CreateSpawner(mainMenu);
        Request(AddStage(clients[0]));
        GameObject* leaving = spawner.spawnedClient();
        Request(AddStage(clients[1]));
        // Read right after the request with no step between, so the leaving model must get its
        // trigger during the request itself.
        EXPECT_EQ(TakeTriggers(AnimatorOf(leaving)), (std::vector<std::string>{mainMenu ? "Sad" : "Out"}));
        EXPECT_TRUE(TakeTriggers(AnimatorOf(spawner.spawnedClient())).empty());
        Destroy(spawner.gameObject());
        harness.Step();
    }
}

TEST_F(ClientsSpawnerTest, TheStageResultPlaysThreeSecondsAfterTheFinish) {
    for (bool success : {true, false}) {
        SCOPED_TRACE(success);
        ClientsSpawner& spawner = CreateSpawner(false);
        Request(AddStage(clients[0]));
        Animator& animator = AnimatorOf(spawner.spawnedClient());
        StagesController::StageFinished.Raise(0, success, false);
        // The two waits end at 2.95 s and 3.05 s, closing in on the three-second mark from both
        // sides.
        harness.StepSeconds(2.95f);
        EXPECT_TRUE(TakeTriggers(animator).empty());
        harness.StepSeconds(0.1f);
        EXPECT_EQ(TakeTriggers(animator), (std::vector<std::string>{success ? "Happy" : "Sad"}));
        Destroy(spawner.gameObject());
        harness.Step();
    }
}

TEST_F(ClientsSpawnerTest, TheStressMeterTurnsSadAtTheSadValueAndHappyAgainOnlyAtTheHappyValue) {
    ClientsSpawner& meter = CreateSpawner(false, true);
    // A spawner without the meter flag hears the same events, which shows that the stress level
    // moves only the meter's client.
    ClientsSpawner& chair = CreateSpawner(false);
    StageConfig& stage = AddStage(clients[0]);
    Request(stage);
    Animator& small = AnimatorOf(meter.spawnedClient());
    Animator& big = AnimatorOf(chair.spawnedClient());
    // Discards the Stress_Happy set on spawning, which would otherwise show up in the first row.
    TakeTriggers(small);
    struct Step {
        float level;
        std::vector<std::string> triggers;
    };
    // The rows run in order, each starting from the mood the previous one left. At 0.6 the client
    // turns sad, and 0.9 and 0.41 change nothing; exactly 0.4 makes it happy, and it then stays so
    // at 0.59. The gap between the two values keeps a level hovering around one of them from
    // switching the mood back and forth.
    const Step steps[] = {
        {0.59f, {}}, {0.6f, {"Stress_Sad"}}, {0.9f, {}}, {0.41f, {}}, {0.4f, {"Stress_Happy"}}, {0.3f, {}},
        {0.59f, {}}, {0.7f, {"Stress_Sad"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.level);
        StressController::LevelChanged.Raise(step.level);
        EXPECT_EQ(TakeTriggers(small), step.triggers);
        EXPECT_TRUE(TakeTriggers(big).empty());
    }
}

}  // namespace
