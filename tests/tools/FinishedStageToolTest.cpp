/*
 * Checks that scraping, stress and payment stop when a stage fails, whatever the finger does
 * afterwards. SetUp binds the configs, creates the controllers, walks the stage events as far as a
 * started plaque stage and lays a crust at the drill's position. The test then presses until the
 * limit is reached, records health and gold, and compares them again after more holding, dragging
 * and pressing. Events are counted through subscriptions, so an extra raise shows up even when the
 * final values happen to agree.
 */
#include <string>
#include <vector>

#include "ToolsFixture.h"
#include "economy/GoldConfig.h"
#include "economy/GoldController.h"
#include "game/StageConfig.h"
#include "flow/StagesController.h"
#include "patient/StressConfig.h"
#include "patient/StressController.h"
#include "platform/di/Container.h"
#include "platform/physics/SphereCollider.h"
#include "teeth/TeethController.h"
#include "teeth/Tooth.h"
#include "treatments/plaque/Decay.h"
#include "treatments/plaque/DecayConfig.h"
#include "treatments/plaque/DecayFragment.h"

namespace {

// The drill held on a plaque crust until the client's stress fails the stage, with the real tools, crust,
// stress meter and gold; a stand-in for the stage progression turns the first LimitReached into the failed
// finish, as the game does, and counts every one.
class FinishedStageToolTest : public ToolsFixture {
protected:
    void SetUp() override {
        for (size_t i = 0; i < ToolsController::toolPaths.size(); ++i)
            RegisterStandInTool(ToolsController::toolPaths[i], static_cast<int>(i) + 1);
        // Fragments outlast the way to the stress limit (about a second), so a failed stage leaves its crust
        // half scraped; all three sit under the tool, so scraping on would finish it and pay.
        decayConfig.fragmentHealthPointsMin = 1.5f;
        decayConfig.fragmentHealthPointsMax = 1.5f;
        decayConfig.preshateredProbabilty = 0;
        stressConfig.stressIncreaseSpeed = 1.1f;
        // Stress grows by 1.1 a second towards a limit of 1, so the stage fails after about 0.9
        // seconds of drilling, before a fragment with 1.5 health is used up.
        stage.stress = 1;
        container.BindInstance<DecayConfig>(&decayConfig);
        container.BindInstance<StressConfig>(&stressConfig);
        container.BindInstance<GoldConfig>(&goldConfig);
        // The configs are bound before the controllers are created, so that they are there to be
        // resolved.
        scene.SetContainer(&container);
        {
            ConstructionScope construction(scene);
            tools = &scene.CreateGameObject("Tools").AddComponent<ToolsController>();
            stress = &scene.CreateGameObject("Stress").AddComponent<StressController>();
            gold = &scene.CreateGameObject("Gold").AddComponent<GoldController>();
        }
        subscriptions.push_back(StressController::LimitReached.Subscribe([this] {
            if (++limitsReached == 1) StagesController::StageFinished.Raise(0, false, false);
        }));
        subscriptions.push_back(Tool::Working.Subscribe([this](bool w) { working.push_back(w); }));
        subscriptions.push_back(DecayFragment::Removed.Subscribe([this] { ++fragmentsRemoved; }));
        subscriptions.push_back(Decay::Removed.Subscribe([this] { ++crustsRemoved; }));
        subscriptions.push_back(GoldController::GoldAmountChanged.Subscribe([this](int) { ++goldChanged; }));

        StagesController::RequestStageSpawn.Raise(0, &stage);
        TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 1);
        // The tools get half a second of frames after the change of cleaning stage. The crust is
        // placed from the drill's position, so it is built after these frames and not before them.
        harness.StepSeconds(0.5f);
        StagesController::StageStarted.Raise(0, &stage);
        BuildCrustUnderTheDrill();
        tooth->AddIssue(Issue::Plaque, "");
        tooth->WarmUp();
        tooth->MarkIssueAsReadyToClean(Issue::Plaque);
        harness.Step();
    }

    void BuildCrustUnderTheDrill() {
        const Vector3 at = tools->toolObjects[1]->GetComponentInChildren<Tool>(true)->transform().position();
        ConstructionScope construction(scene);
        GameObject& toothObject = scene.CreateGameObject("tooth11");
        tooth = &toothObject.AddComponent<Tooth>();
        tooth->toothId = 11;
        tooth->issueObjects = {&scene.CreateGameObject("view0", &toothObject.transform()),
                               &scene.CreateGameObject("view1", &toothObject.transform())};
        GameObject& view = *tooth->issueObjects[1];
        decay = &view.AddComponent<Decay>();
        for (int i = 0; i < 3; ++i) {
            GameObject& piece = scene.CreateGameObject("fragment" + std::to_string(i), &view.transform());
            // Centres lie at -0.03, 0 and 0.03 along x from the tool, and with a radius of 0.01
            // that leaves a gap of 0.01 between neighbours.
            piece.transform().SetPosition(at + Vector3(0.03f * (i - 1), 0, 0));
            piece.AddComponent<Rigidbody>();
            piece.AddComponent<SphereCollider>().SetRadius(0.01f);
            DecayFragment& fragment = piece.AddComponent<DecayFragment>();
            decay->frontDecayFragments.push_back(&fragment);
            decay->allDecayFragments.push_back(&fragment);
        }
    }

    float HealthLeft() const {
        float sum = 0;
        for (DecayFragment* fragment : decay->allDecayFragments) sum += fragment->currentHealthPoints();
        return sum;
    }

    // The container is given the addresses of these first three configs, so they have to stay in
    // place while the components use them.
    DecayConfig decayConfig;
    StressConfig stressConfig;
    GoldConfig goldConfig;
    StageConfig stage;
    Container container;
    ToolsController* tools = nullptr;
    StressController* stress = nullptr;
    GoldController* gold = nullptr;
    Tooth* tooth = nullptr;
    Decay* decay = nullptr;
    int limitsReached = 0;
    std::vector<bool> working;
    // The callbacks write into this fixture, so their subscriptions are held by it; being declared
    // after working, they are destroyed before that vector.
    std::vector<Subscription> subscriptions;
    int fragmentsRemoved = 0;
    int crustsRemoved = 0;
    int goldChanged = 0;
};

TEST_F(FinishedStageToolTest, FailedStagesDrillOnThePlaqueScrapesStressesAndPaysNothing) {
    harness.input().Press({500, 1000});
    // The bound of 180 frames makes a drill that misses the crust end in the assertion below
    // instead of looping forever.
    for (int f = 0; f < 180 && limitsReached == 0; ++f) harness.Step();
    ASSERT_EQ(limitsReached, 1) << "the drill on the crust should have failed the stage";
    EXPECT_EQ(working, (std::vector<bool>{true, false}));
    // A crust with health left and no fragment gone is what gives the later checks their force:
    // continued scraping would still have something to take away.
    ASSERT_EQ(fragmentsRemoved, 0);
    const float healthAtTheFinish = HealthLeft();
    ASSERT_GT(healthAtTheFinish, 0.0f);
    const int goldAtTheFinish = gold->goldAmount();
    const int goldEventsAtTheFinish = goldChanged;

    // The finger stays down, drags over the crust, lifts and presses again about the finished screen.
    harness.StepSeconds(1.0f);
    harness.input().Move({520, 1000});
    harness.Step();
    harness.input().Move({500, 1000});
    harness.Step();
    harness.input().Release();
    harness.Step();
    harness.input().Press({500, 1000});
    // Four more seconds at 1.1 a second would pass the limit of 1 again if the drill were still
    // working, and would wear the fragments down further, so either effect would show below.
    harness.StepSeconds(4.0f);

    EXPECT_EQ(limitsReached, 1);
    EXPECT_EQ(working, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(HealthLeft(), healthAtTheFinish);
    EXPECT_EQ(fragmentsRemoved, 0);
    EXPECT_EQ(crustsRemoved, 0);
    EXPECT_FALSE(decay->cleaned());
    EXPECT_TRUE(tooth->CheckIfAffectedByIssue(Issue::Plaque));
    EXPECT_EQ(gold->goldAmount(), goldAtTheFinish);
    EXPECT_EQ(goldChanged, goldEventsAtTheFinish);
    EXPECT_FLOAT_EQ(stress->currentStressLevel(), 0.0f);
}

}  // namespace
