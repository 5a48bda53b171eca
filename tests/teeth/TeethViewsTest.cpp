/*
 * Tests the visible side of the teeth: the startup slide, the glow and sparkle of a fixed tooth,
 * the hanging of the teeth groups on a face, and the installer's config binding. The scene tests
 * share a fixture with an empty scene and build their objects inside a ConstructionScope where
 * components need their fields set first. They then drive the components through static events or
 * Tooth calls, step the harness to let time pass, and read back transforms, materials or particle
 * state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flow/StagesController.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "teeth/TeethFixture.h"
#include "teeth/TeethInstaller.h"
#include "teeth/TeethStartupAnimationController.h"
#include "teeth/ToothFixedBlingController.h"
#include "teeth/ToothFixedParticleSystemController.h"

namespace {

class TeethViewsTest : public ::testing::Test {
protected:
    // Every tooth gets a parent of its own, such as "group11", so teeth in one test share no
    // ancestor through this helper.
    Tooth& NewTooth(int id) {
        ConstructionScope construction(scene);
        return MakeTooth(scene.CreateGameObject("group" + std::to_string(id)), id);
    }

    GameHarness harness;
    Scene& scene = harness.EmptyScene();
};

// Pairs a raised amount with the local y expected for an object that starts at y = 1 and has a
// moveAmount of 2, that is 1 + 2 * amount with the amount held between 0 and 1.
struct AnimationCase {
    float amount;
    float expectedY;
};

class StartupAnimationTest : public TeethViewsTest, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(StartupAnimationTest, AmountMovesFromTheStartUpByMoveAmount) {
    GameObject& object = scene.CreateGameObject("teethHolder");
    object.transform().SetLocalPosition({3, 1, 0});
    {
        // The scope ends with this block, so construction is over and moveAmount is set before the
        // event is raised.
        ConstructionScope construction(scene);
        object.AddComponent<TeethStartupAnimationController>().moveAmount = 2;
    }
    StagesController::StageStartupAnimation.Raise(GetParam().amount);
    // x must stay at 3, which shows that the slide changes y alone and starts from the authored
    // position.
    EXPECT_EQ(object.transform().localPosition(), Vector3(3, GetParam().expectedY, 0));
}

// An amount of 0.25 gives 1 + 2 * 0.25 = 1.5. The cases -0.5 and 2 lie outside the range and must
// end at the limits 1 and 3.
INSTANTIATE_TEST_SUITE_P(Amounts, StartupAnimationTest,
                         ::testing::Values(AnimationCase{-0.5f, 1}, AnimationCase{0, 1},
                                           AnimationCase{0.25f, 1.5f}, AnimationCase{1, 3},
                                           AnimationCase{2, 3}));

// Sets up two teeth whose meshes share one material, so a glow written to the shared material
// would light both and be noticed.
class BlingTest : public TeethViewsTest {
protected:
    void SetUp() override {
        shared = std::make_unique<Material>("toothMaterial");
        for (int id : {11, 12}) {
            Tooth& tooth = NewTooth(id);
            ConstructionScope construction(scene);
            // The mesh hangs under entry 0, the healthy view, which is where the skin test later
            // looks up the bling controller.
            GameObject& mesh = scene.CreateGameObject("mesh", &tooth.issueObjects[0]->transform());
            MeshRenderer& renderer = mesh.AddComponent<MeshRenderer>();
            renderer.SetSharedMaterial(shared.get());
            mesh.AddComponent<ToothFixedBlingController>();
            teeth.push_back(&tooth);
            renderers.push_back(&renderer);
        }
    }

    // Reads the renderer's own material instead of the shared one. The flash test checks that the
    // shared material still lacks this property after the glow.
    Color Emission(int index) {
        return renderers[static_cast<size_t>(index)]->material()->GetColor("_EmissionColor");
    }

    std::unique_ptr<Material> shared;
    std::vector<Tooth*> teeth;
    std::vector<MeshRenderer*> renderers;
};

TEST_F(BlingTest, FixedToothFlashesWhiteAndFadesToBlack) {
    // The tooth carries no issues, so this call fixes the whole tooth whatever issue is named.
    teeth[0]->MarkIssueAsFixed(Issue::None);
    EXPECT_EQ(Emission(0), Color::white);
    EXPECT_EQ(Emission(1), Color::black);
    harness.Step();
    // One frame takes frameTime * 6 off full white, the first step of an ease towards black.
    EXPECT_NEAR(Emission(0).r, 1 - GameHarness::frameTime * 6, 1e-5f);
    harness.StepSeconds(0.5f);
    // An ease at rate 6 over half a second leaves at most about e^-3 = 0.0498 of the white. The
    // check above zero tells it from a linear fade, which would have finished after 1/6 second.
    EXPECT_LT(Emission(0).r, 0.05f);
    EXPECT_GT(Emission(0).r, 0.0f);
    EXPECT_FALSE(shared->HasProperty("_EmissionColor"));
}

TEST_F(BlingTest, ANewSkinMaterialTakesTheGlowOverItsOwn) {
    // Negative: the tooth is never fixed; otherwise seconds since its fix (long enough to fade out for good).
    for (float fixedAgo : {-1.0f, 0.1f, 30.0f}) {
        SCOPED_TRACE(fixedAgo);
        Material skin("skin");
        // Red differs from any grey between white and black, so the test can tell the skin's own
        // emission from the glow that replaces it.
        skin.SetColor("_EmissionColor", Color::red);
        harness.Step();
        if (fixedAgo >= 0) {
            teeth[0]->MarkIssueAsFixed(Issue::None);
            harness.StepSeconds(fixedAgo);
        }
        renderers[0]->SetSharedMaterial(&skin);
        // The swap is noticed during a frame, so one step is needed before the emission of the new
        // material is read.
        harness.Step();
        auto* bling = teeth[0]->issueObjects[0]->GetComponentInChildren<ToothFixedBlingController>();
        const Color glow = bling->currentColor();
        EXPECT_EQ(Emission(0), glow);
        EXPECT_LT(glow.r, 1.0f);
        // The skin itself must keep its red: the glow belongs to this renderer, not to a material
        // that others may use.
        EXPECT_EQ(skin.GetColor("_EmissionColor"), Color::red);
        // The skin is local to the loop body, so the renderer must let go of it before the
        // iteration ends.
        renderers[0]->SetSharedMaterial(shared.get());
    }
}

class SparkleTest : public TeethViewsTest {
protected:
    // Returns a sparkle under the given tooth and appends its particle system to systems, so the
    // index there follows the order of the calls.
    ToothFixedParticleSystemController& AddSparkle(Tooth& tooth, float delay, bool onStageFinished = true) {
        ConstructionScope construction(scene);
        GameObject& object = scene.CreateGameObject("sparkle", &tooth.transform());
        ParticleSystem& particles = object.AddComponent<ParticleSystem>();
        // With this off, a playing system can be put down to the controller rather than to its own
        // start.
        particles.main.playOnAwake = false;
        systems.push_back(&particles);
        auto& sparkle = object.AddComponent<ToothFixedParticleSystemController>();
        sparkle.stageFinishedDelay = delay;
        sparkle.playOnStageFinished = onStageFinished;
        return sparkle;
    }

    std::vector<ParticleSystem*> systems;
};

TEST_F(SparkleTest, PlaysWhenItsOwnToothIsFixed) {
    Tooth& own = NewTooth(11);
    Tooth& other = NewTooth(12);
    AddSparkle(own, 2);
    harness.Step();
    // ToothFixed is a static event that reports every tooth, so the sparkle has to compare the
    // tooth with its own and ignore this one.
    other.MarkIssueAsFixed(Issue::None);
    EXPECT_FALSE(systems[0]->isPlaying());
    own.MarkIssueAsFixed(Issue::None);
    // It plays at once, although the delay is 2: the delay applies to the end of a stage, not to a
    // fix.
    EXPECT_TRUE(systems[0]->isPlaying());
}

TEST_F(SparkleTest, PlaysAgainOneSecondBeforeTheAuthoredDelayAfterASuccessfulStage) {
    Tooth& tooth = NewTooth(11);
    AddSparkle(tooth, 1.5f);
    harness.Step();
    // A delay of 1.5 means a wait of 0.5 seconds. The checks fall on both sides of it, at 0.4 and
    // at 0.55 seconds.
    StagesController::StageFinished.Raise(3, true, false);
    harness.StepSeconds(0.4f);
    EXPECT_FALSE(systems[0]->isPlaying());
    harness.StepSeconds(0.15f);
    EXPECT_TRUE(systems[0]->isPlaying());
}

TEST_F(SparkleTest, FailedStageOrSwitchedOffSparklesNothing) {
    Tooth& tooth = NewTooth(11);
    // A delay of 1 leaves no wait, so the five frames stepped below are ample for a sparkle that
    // is going to play.
    AddSparkle(tooth, 1.0f);
    AddSparkle(tooth, 1.0f, false);
    harness.Step();
    StagesController::StageFinished.Raise(3, false, false);
    harness.Step(5);
    EXPECT_FALSE(systems[0]->isPlaying());
    StagesController::StageFinished.Raise(3, true, false);
    harness.Step(5);
    // The same sparkle that stayed off after the failure now plays, so the success flag made the
    // difference and not the timing.
    EXPECT_TRUE(systems[0]->isPlaying());
    EXPECT_FALSE(systems[1]->isPlaying());
}

TEST_F(TeethViewsTest, TeethSetUpKeepsEachGroupsLocalPoseUnderThePivots) {
    GameObject& faceObject = scene.CreateGameObject("face");
    // Raising the face to y = 5 separates local from world poses: reparenting that kept the world
    // pose would change the local values checked below.
    faceObject.transform().SetPosition({0, 5, 0});
    Face& face = faceObject.AddComponent<Face>();
    face.topTeethPivot = &scene.CreateGameObject("top", &faceObject.transform()).transform();
    face.botTeethPivot = &scene.CreateGameObject("bot", &faceObject.transform()).transform();
    GameObject& root = scene.CreateGameObject("teeth");
    Teeth& teeth = root.AddComponent<Teeth>();
    Transform* groups[4];
    for (int g = 0; g < 4; ++g) {
        groups[g] = &scene.CreateGameObject("g" + std::to_string(g), &root.transform()).transform();
        groups[g]->SetLocalPosition({static_cast<float>(g), 1, 0});
        groups[g]->SetLocalEulerAngles({0, 0, 15.0f * g});
    }
    teeth.topRight = groups[0];
    teeth.topLeft = groups[1];
    teeth.botLeft = groups[2];
    teeth.botRight = groups[3];
    teeth.SetUp(face);
    for (int g = 0; g < 4; ++g) {
        // The first two groups belong to the top pivot and the last two to the bottom one, in the
        // order they were assigned above.
        EXPECT_EQ(groups[g]->parent(), g < 2 ? face.topTeethPivot : face.botTeethPivot);
        EXPECT_EQ(groups[g]->localPosition(), Vector3(static_cast<float>(g), 1, 0));
        EXPECT_EQ(groups[g]->localRotation(), Quaternion::Euler(0, 0, 15.0f * g));
    }
}

TEST_F(TeethViewsTest, TeethSetUpWithoutPivotLogsAndLeavesTheGroup) {
    LogCapture capture;
    GameObject& faceObject = scene.CreateGameObject("face");
    Face& face = faceObject.AddComponent<Face>();
    face.topTeethPivot = &scene.CreateGameObject("top", &faceObject.transform()).transform();
    GameObject& root = scene.CreateGameObject("teeth");
    Teeth& teeth = root.AddComponent<Teeth>();
    // Only this group is assigned, and its pivot is the one the face lacks. SetUp must cope with
    // the three unset groups as well.
    teeth.botLeft = &scene.CreateGameObject("botLeft", &root.transform()).transform();
    teeth.SetUp(face);
    EXPECT_EQ(teeth.botLeft->parent(), &root.transform());
    EXPECT_TRUE(capture.Contains("Teeth.SetUp: the face has no botTeethPivot"));
}

TEST(TeethInstallerTest, BindsItsConfigOrLogsWhenItHasNone) {
    LogCapture capture;
    TeethConfig config;
    TeethInstaller installer;
    // Two containers keep the cases apart: a binding made in the second half cannot affect the
    // check that the first stayed empty.
    Container empty;
    installer.InstallBindings(empty);
    EXPECT_FALSE(empty.HasBinding<TeethConfig>());
    EXPECT_TRUE(capture.Contains("TeethInstaller: no TeethConfig set in config"));
    installer.config = &config;
    Container container;
    installer.InstallBindings(container);
    // Compares addresses, so the container must hand out the very config object given to the
    // installer, not a copy.
    EXPECT_EQ(container.Resolve<TeethConfig>(), &config);
}

}  // namespace
