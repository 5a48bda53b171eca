/*
 * Places gems on a tooth's canvas and checks scoring, accepting, resetting, the button panel and
 * the tool's ray. The fixture registers a pattern with two spots and a gem template, then builds
 * teeth that spawn the pattern named in their issue's arguments. A GemPlaced event makes the spots
 * score the gem by distance. Accept reports the worst spot and fixes the tooth, reset clears gems
 * and scores, and the controller averages the reported accuracies when the engraving stage ends.
 * Most tests raise the events themselves, and the last one lets the ray place the gems.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/SkinsConfig.h"
#include "economy/SkinsController.h"
#include "flow/StagesController.h"
#include "game/StageConfig.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/events/Subscription.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/GameHarness.h"
#include "teeth/TeethController.h"
#include "teeth/Tooth.h"
#include "tools/ToolsController.h"
#include "treatments/engraving/EngraveController.h"
#include "treatments/engraving/Engraving.h"
#include "treatments/engraving/EngravingButtonAccept.h"
#include "treatments/engraving/EngravingButtonReset.h"
#include "treatments/engraving/EngravingButtonsPanel.h"
#include "treatments/engraving/EngravingConfig.h"
#include "treatments/engraving/EngravingToolRaycaster.h"
#include "treatments/engraving/EngravingView.h"
#include "treatments/engraving/GemSpot.h"
#include "treatments/engraving/GemView.h"

namespace {

using Issue = ToothIssueDefinition;

constexpr int engravingView = static_cast<int>(Issue::Engravings);
constexpr const char* pattern = "TestPattern";
constexpr const char* gemTemplate = "TestGem";
// Shared by the gem's collider and by the overlap check of the ray test, so the two cannot drift
// apart.
constexpr float gemRadius = 0.05f;

// A tooth at the origin whose engraving view is a canvas (a box whose front face, z = -0.1, faces the -z
// side) and a pattern of two spots on that face, one at the centre and one 0.6 to the right.
class EngravingTest : public ::testing::Test {
protected:
    void SetUp() override {
        PhysicsSettings settings;
        settings.layers = {"Default", "Engraving", "Canvas_Engraving"};
        // Applied before any object is made, because the template and the canvas look their layers
        // up by name.
        Physics::ApplySettings(settings);
        Resources::Register(pattern, [](GameObject& root) {
            // The spots are 0.6 apart, more than the 0.5 at which a score reaches nothing. A gem
            // on one spot therefore leaves the other at zero.
            for (float x : {0.0f, 0.6f}) {
                GameObject& spot = GameObject::Create("Spot", &root.transform());
                spot.transform().SetLocalPosition({x, 0, 0});
                GameObject::Create("Placeholder", &spot.transform()).AddComponent<SpriteRenderer>();
                spot.AddComponent<GemSpot>();
            }
            // The same string serves as resource name, as view id and as the argument that a tooth
            // passes to ask for this pattern.
            root.AddComponent<EngravingView>().id = pattern;
        });
        Resources::Register(gemTemplate, [](GameObject& root) {
            root.layer = LayerMask::NameToLayer("Engraving");
            root.AddComponent<SphereCollider>().SetRadius(gemRadius);
            GameObject& model = GameObject::Create("Model", &root.transform());
            root.AddComponent<GemView>().attachedView = &model.AddComponent<MeshRenderer>();
        });
        config._engravingViews = {Resources::Load(pattern)};
        config.gemAppearDistance = 0.2f;
        skins.gemsSkins = {Resources::Load(gemTemplate)};
        // The container is attached and filled before the controllers are created in it, so both
        // configs can be resolved by then.
        scene.SetContainer(&container);
        container.BindInstance<EngravingConfig>(&config);
        container.BindInstance<SkinsConfig>(&skins);
        ConstructionScope construction(scene);
        scene.CreateGameObject("skins").AddComponent<SkinsController>();
        controller = &scene.CreateGameObject("engrave").AddComponent<EngraveController>();
    }

    Engraving& MakeTooth(int id, const std::string& args = pattern) {
        Tooth* tooth = nullptr;
        Engraving* engraving = nullptr;
        {
            ConstructionScope construction(scene);
            GameObject& object = scene.CreateGameObject("tooth" + std::to_string(id));
            // Places teeth by id, 11 at x = 110 and 21 at x = 210, so a gem on one is far out of
            // scoring range of the other.
            object.transform().SetPosition({static_cast<float>(id) * 10, 0, 0});
            tooth = &object.AddComponent<Tooth>();
            tooth->toothId = id;
            for (int k = 0; k <= engravingView; ++k)
                tooth->issueObjects.push_back(
                    &scene.CreateGameObject("view" + std::to_string(k), &object.transform()));
            GameObject& view = *tooth->issueObjects[engravingView];
            GameObject& canvas = scene.CreateGameObject("canvas", &view.transform());
            canvas.layer = LayerMask::NameToLayer("Canvas_Engraving");
            // The box is 0.2 deep around its centre, which puts its front face at z = -0.1. The
            // pattern's place below gets the same z, so spots and gems lie in one plane.
            canvas.AddComponent<BoxCollider>().SetSize({2, 1, 0.2f});
            canvas.AddComponent<MeshRenderer>();
            GameObject& place = scene.CreateGameObject("pattern", &view.transform());
            place.transform().SetLocalPosition({0, 0, -0.1f});
            engraving = &view.AddComponent<Engraving>();
            engraving->gemCanvasTransform = &canvas.transform();
            engraving->viewSpawnTramsform = &place.transform();
        }
        // The argument has to be on the tooth before it warms up and gets its turn, since it names
        // the pattern to show. The frames before and after the turn let both take effect before a
        // test uses the result.
        tooth->AddIssue(Issue::Engravings, args);
        tooth->WarmUp();
        harness.Step();
        tooth->MarkIssueAsReadyToClean(Issue::Engravings);
        harness.Step();
        return *engraving;
    }

    // A gem dropped on the face at x, as the engraver does it.
    void DropGemAt(const Engraving& engraving, float x) {
        GameObject& gem = Instantiate(*Resources::Load(gemTemplate), engraving.gemCanvasTransform.get());
        // The gem lies on the plane of the spots and at their height, so its distance to a spot is
        // just the difference in x. At x = 0.3 it is 0.3 from both.
        gem.transform().SetPosition(engraving.gemCanvasTransform->position() + Vector3{x, 0, -0.1f});
        // Raising the event is what makes the gem count. Creating the object alone scores nothing.
        EngravingToolRaycaster::GemPlaced.Raise(&gem.transform());
    }

    // Keeps the order in which the pattern was built: index 0 is the centre spot and index 1 the
    // one to the right. The tooth must have a spawned view, so this cannot be used for an unknown
    // pattern.
    static std::vector<GemSpot*> Spots(const Engraving& engraving) {
        std::vector<GemSpot*> spots;
        for (GemSpot* spot : engraving.spawnedView()->definedGemSpots()) spots.push_back(spot);
        return spots;
    }

    EngravingConfig config;
    SkinsConfig skins;
    Container container;
    GameHarness harness;
    // Initialised from harness, so it has to be declared after it. The configs and the container
    // come before harness and therefore outlive it on destruction.
    Scene& scene = harness.EmptyScene();
    EngraveController* controller = nullptr;
};

TEST_F(EngravingTest, ASpotScoresTheNearestGemBetweenThePerfectAndTheMaximumDistance) {
    struct Case {
        float distance;
        float score;
        bool perfect;
    };
    // With the record's defaults: perfect within 0.1, nothing from 0.5 on.
    for (const Case& c : {Case{0, 1, true}, Case{0.1f, 1, true}, Case{0.3f, 0.5f, false},
                          Case{0.4f, 0.25f, false}, Case{0.5f, 0, false}, Case{0.55f, 0, false}}) {
        // Every round builds a new tooth and reads only that tooth's centre spot. The gem goes to
        // the left, away from the right spot.
        Engraving& engraving = MakeTooth(11);
        DropGemAt(engraving, -c.distance);
        GemSpot& centre = *Spots(engraving)[0];
        EXPECT_NEAR(centre.currentAccuracy(), c.score, 1e-5f) << "gem " << c.distance << " away";
        EXPECT_EQ(centre.perfectlyPlaced(), c.perfect) << "gem " << c.distance << " away";
        // The placeholder marks a spot that still wants a gem, so it disappears only for a perfect
        // hit and not for a partial score.
        EXPECT_EQ(centre.placeholder()->enabled(), !c.perfect) << "gem " << c.distance << " away";
        EngravingButtonReset::EngravingResetRequested.Raise();
        harness.Step();
    }
}

TEST_F(EngravingTest, ABetterGemRaisesAScoreAndAWorseOneNeverLowersIt) {
    Engraving& engraving = MakeTooth(11);
    GemSpot& centre = *Spots(engraving)[0];
    DropGemAt(engraving, -0.4f);
    EXPECT_NEAR(centre.currentAccuracy(), 0.25f, 1e-5f);
    DropGemAt(engraving, -0.3f);
    EXPECT_NEAR(centre.currentAccuracy(), 0.5f, 1e-5f);
    // On its own this gem would score (0.5 - 0.45) / 0.4 = 0.125. The spot keeps the 0.5 of the
    // nearer one.
    DropGemAt(engraving, -0.45f);
    EXPECT_NEAR(centre.currentAccuracy(), 0.5f, 1e-5f);
}

TEST_F(EngravingTest, AcceptReportsTheWorstSpotAndFixesTheToothOnce) {
    Engraving& engraving = MakeTooth(11);
    std::vector<float> fixed;
    Subscription watch = Engraving::Fixed.Subscribe([&](float accuracy) { fixed.push_back(accuracy); });
    // The centre is perfect, the right spot never reached.
    DropGemAt(engraving, 0);
    EngravingButtonAccept::EngravingAcceptRequested.Raise();
    ASSERT_EQ(fixed.size(), 1u);
    // The right spot is 0.6 from the only gem and scores 0, which outweighs the perfect centre. A
    // poor result still fixes the tooth, and all placeholders go, even at the spot that was never
    // reached.
    EXPECT_EQ(fixed[0], 0.0f);
    const Tooth& tooth = *engraving.gameObject().GetComponentInParent<Tooth>();
    EXPECT_FALSE(tooth.CheckIfAffectedByIssue(Issue::Engravings));
    for (GemSpot* spot : Spots(engraving)) EXPECT_FALSE(spot->placeholder()->enabled());
    EngravingButtonAccept::EngravingAcceptRequested.Raise();
    EXPECT_EQ(fixed.size(), 1u) << "a fixed tooth reports no second accuracy";

    Engraving& both = MakeTooth(21);
    DropGemAt(both, 0);
    // It is also 0.3 from the centre, which keeps its full score from the first gem. The right
    // spot gets 0.5, and that is the lower of the two and so the result.
    DropGemAt(both, 0.3f);  // 0.3 from the right spot
    EngravingButtonAccept::EngravingAcceptRequested.Raise();
    ASSERT_EQ(fixed.size(), 2u);
    EXPECT_NEAR(fixed[1], 0.5f, 1e-5f);
}

TEST_F(EngravingTest, ResetTakesTheGemsOffAndTheScoresBackToNothing) {
    Engraving& engraving = MakeTooth(11);
    DropGemAt(engraving, 0);
    DropGemAt(engraving, 0.5f);
    ASSERT_EQ(engraving.gemCanvasTransform->childCount(), 2);
    EngravingButtonReset::EngravingResetRequested.Raise();
    // A frame passes before the count, so the gems need not be gone within the raise itself.
    harness.Step();
    EXPECT_EQ(engraving.gemCanvasTransform->childCount(), 0);
    for (GemSpot* spot : Spots(engraving)) {
        EXPECT_EQ(spot->currentAccuracy(), 0.0f);
        EXPECT_FALSE(spot->perfectlyPlaced());
        EXPECT_TRUE(spot->placeholder()->enabled());
    }
    // A gem after the reset scores again, as on a fresh pattern.
    DropGemAt(engraving, 0);
    EXPECT_TRUE(Spots(engraving)[0]->perfectlyPlaced());
}

TEST_F(EngravingTest, TheStageAccuracyIsTheAverageReportedWhenTheEngravingStageEnds) {
    std::vector<float> totals;
    Subscription watch =
        EngraveController::TotalAccuracyChanged.Subscribe([&](float a) { totals.push_back(a); });
    // Raised by hand without any tooth, since the controller needs only the reported numbers: (1 +
    // 0.5) / 2 = 0.75.
    Engraving::Fixed.Raise(1.0f);
    Engraving::Fixed.Raise(0.5f);
    TeethController::CleaningStageChanged.Raise(Issue::Engravings, Issue::Braces, 2);
    EXPECT_TRUE(totals.empty()) << "nothing before the engraving stage is over";
    // The stage that ended is the second argument. The raise before had Engravings as the first
    // one, which means it was only beginning, and so no total was due.
    TeethController::CleaningStageChanged.Raise(Issue::ShapeChange, Issue::Engravings, 1);
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_FLOAT_EQ(totals[0], 0.75f);
    // The next engraving stage starts from nothing; one without a tooth reported says nothing.
    TeethController::CleaningStageChanged.Raise(Issue::None, Issue::Engravings, 0);
    EXPECT_EQ(totals.size(), 1u);
}

TEST_F(EngravingTest, ABottomToothShowsItsPatternTurnedOver) {
    const Engraving& top = MakeTooth(21);
    // Teeth 21 and 41 differ in jaw. Half a turn about z takes the right spot from +0.6 to -0.6
    // along x, which is what the position checks below look at.
    const Engraving& bottom = MakeTooth(41);
    EXPECT_NEAR(top.spawnedView()->transform().localEulerAngles().z, 0, 1e-3f);
    EXPECT_NEAR(bottom.spawnedView()->transform().localEulerAngles().z, 180, 1e-3f);
    // The spot to the right on a top tooth shows on the left of a bottom one.
    EXPECT_GT(Spots(top)[1]->transform().position().x, top.spawnedView()->transform().position().x);
    EXPECT_LT(Spots(bottom)[1]->transform().position().x, bottom.spawnedView()->transform().position().x);
}

TEST_F(EngravingTest, AToothWhosePatternIsMissingShowsNoneButDoesNotHoldTheStage) {
    // With an unknown pattern there is no view and nothing to score. Accept must then raise no
    // accuracy, which would spoil the average, yet still clear the issue so that the stage can go
    // on.
    Engraving& engraving = MakeTooth(11, "NoSuchPattern");
    EXPECT_EQ(engraving.spawnedView(), nullptr);
    int reported = 0;
    Subscription watch = Engraving::Fixed.Subscribe([&](float) { ++reported; });
    EngravingButtonAccept::EngravingAcceptRequested.Raise();
    EXPECT_EQ(reported, 0);
    EXPECT_FALSE(
        engraving.gameObject().GetComponentInParent<Tooth>()->CheckIfAffectedByIssue(Issue::Engravings));
}

// The buttons and their panel, as the heads-up display holds them.
TEST_F(EngravingTest, TheButtonsComeWithTheFirstGemAndThePanelOnlyDuringTheEngravingStage) {
    EngravingButtonAccept* accept = nullptr;
    EngravingButtonReset* reset = nullptr;
    CanvasGroup* group = nullptr;
    {
        ConstructionScope construction(scene);
        GameObject& panel = scene.CreateGameObject("panel");
        panel.AddComponent<RectTransform>();
        group = &panel.AddComponent<CanvasGroup>();
        panel.AddComponent<EngravingButtonsPanel>();
        // This order decides the child indices used below: accept is 0 and reset is 1. Each gets
        // its RectTransform and Button before its own script is added.
        for (const char* name : {"accept", "reset"}) {
            GameObject& button = scene.CreateGameObject(name, &panel.transform());
            button.AddComponent<RectTransform>();
            button.AddComponent<Button>();
        }
        accept = &panel.transform().GetChild(0)->gameObject().AddComponent<EngravingButtonAccept>();
        reset = &panel.transform().GetChild(1)->gameObject().AddComponent<EngravingButtonReset>();
    }
    auto x = [](const Component* button) {
        return button->gameObject().GetComponent<RectTransform>()->anchoredPosition.x;
    };
    StageConfig stage;
    // The request for a stage puts the buttons in their hidden place, and the stage change after
    // it brings in the panel. The two are separate, so a visible panel with no buttons in it is
    // the expected state before the first gem.
    StagesController::RequestStageSpawn.Raise(12, &stage);
    TeethController::CleaningStageChanged.Raise(Issue::Engravings, Issue::Plaque, 1);
    // Three seconds give the movement time to finish, and the checks allow a difference of 1 in
    // position.
    harness.StepSeconds(3);
    EXPECT_NEAR(x(accept), EngravingButtonAccept::_hidingPosition, 1) << "no gem yet";
    EXPECT_NEAR(x(reset), EngravingButtonReset::_hidingPosition, 1) << "no gem yet";
    EXPECT_NEAR(group->alpha, 1, 1e-5f);
    EXPECT_TRUE(group->interactable && group->blocksRaycasts);

    std::vector<Button*> shown;
    Subscription watch =
        EngravingButtonAccept::EngravingAcceptShown.Subscribe([&](Button* b) { shown.push_back(b); });
    // A plain object is enough, as the buttons react to the event and not to the gem. The shown
    // event has to come within this raise, before the slide has run, and it passes the accept
    // button itself.
    EngravingToolRaycaster::GemPlaced.Raise(&scene.CreateGameObject("gem").transform());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], accept->gameObject().GetComponent<Button>());
    EngravingButtonReset::EngravingResetRequested.Raise();
    harness.StepSeconds(3);
    EXPECT_NEAR(x(accept), EngravingButtonAccept::_showingPosition, 1);
    EXPECT_NEAR(x(reset), EngravingButtonReset::_showingPosition, 1) << "a reset keeps the buttons in";

    int accepted = 0;
    int resets = 0;
    // Subscribed after the reset raised by hand above, so the counts contain only the clicks.
    Subscription a = EngravingButtonAccept::EngravingAcceptRequested.Subscribe([&] { ++accepted; });
    Subscription r = EngravingButtonReset::EngravingResetRequested.Subscribe([&] { ++resets; });
    accept->gameObject().GetComponent<Button>()->Click();
    reset->gameObject().GetComponent<Button>()->Click();
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(resets, 1);

    // Leaving the engraving stage fades the panel and stops it from taking input. The buttons' own
    // positions are checked only after the next stage has been requested.
    TeethController::CleaningStageChanged.Raise(Issue::None, Issue::Engravings, 0);
    harness.StepSeconds(1);
    EXPECT_NEAR(group->alpha, 0, 1e-5f);
    EXPECT_FALSE(group->interactable || group->blocksRaycasts);
    StagesController::RequestStageSpawn.Raise(13, &stage);
    harness.StepSeconds(3);
    EXPECT_NEAR(x(accept), EngravingButtonAccept::_hidingPosition, 1) << "hidden again for the next stage";
    EXPECT_NEAR(x(reset), EngravingButtonReset::_hidingPosition, 1) << "hidden again for the next stage";
}

// The engraver's ray over the canvas of a tooth: the tool on, it drops a gem at once, then at most one each
// gemPlaceDelayTimer, and none where a gem already is.
class EngravingRaycasterTest : public EngravingTest {
protected:
    EngravingToolRaycaster& MakeRaycaster(const Vector3& at) {
        ConstructionScope construction(scene);
        GameObject& ray = scene.CreateGameObject("ray");
        ray.transform().SetPosition(at);
        return ray.AddComponent<EngravingToolRaycaster>();
    }
};

TEST_F(EngravingRaycasterTest, HeldStillItSetsOneGemAndMovedOnOneEveryDelayAtMost) {
    Engraving& engraving = MakeTooth(11);
    const Vector3 face = engraving.gemCanvasTransform->position();
    // The ray starts 0.2 in front of the face and inside the canvas, which reaches from -1 to 1
    // along x. The gem is expected straight ahead of it on the face, with the same x and y.
    EngravingToolRaycaster& ray = MakeRaycaster(face + Vector3{-0.8f, 0, -0.3f});
    std::vector<float> placed;
    Subscription watch =
        EngravingToolRaycaster::GemPlaced.Subscribe([&](Transform*) { placed.push_back(Time::time()); });
    harness.Step();
    EXPECT_TRUE(placed.empty()) << "the tool is off";
    ToolsController::Activated.Raise(true);
    // Long enough for further gems if only the delay limited them. After the first one the ray
    // meets that gem, and this is what keeps the count at one.
    harness.StepSeconds(1);
    ASSERT_EQ(placed.size(), 1u) << "held still over its own gem, it sets no more";
    Transform* gem = engraving.gemCanvasTransform->GetChild(0);
    EXPECT_NEAR((gem->position() - (face + Vector3{-0.8f, 0, -0.1f})).magnitude(), 0, 1e-4f)
        << "the gem sits where the ray meets the face";

    // Sweeping along the face, faster than a gem is wide per delay.
    placed.clear();
    // Sixty steps of 0.025 move the ray by 1.5, from -0.8 to 0.7, so it stays over the canvas all
    // the way.
    for (int frame = 0; frame < 60; ++frame) {
        ray.transform().SetPosition(ray.transform().position() + Vector3{0.025f, 0, 0});
        harness.Step();
    }
    ASSERT_GE(placed.size(), 4u);
    // Compares each gem with the one before it. The small allowance covers rounding in the summed
    // frame times.
    for (size_t k = 1; k < placed.size(); ++k)
        EXPECT_GE(placed[k] - placed[k - 1], config.gemPlaceDelayTimer - 1e-4f) << "gem " << k;
    // No two gems cover each other.
    const auto& gems = engraving.gemCanvasTransform->children();
    // Checks every pair once, including the gem set before the sweep. The centres have to be more
    // than one radius apart, so that no gem's centre lies inside another gem.
    for (size_t a = 0; a < gems.size(); ++a)
        for (size_t b = a + 1; b < gems.size(); ++b)
            EXPECT_GT((gems[a]->position() - gems[b]->position()).magnitude(), gemRadius);

    ToolsController::Activated.Raise(false);
    const size_t before = placed.size();
    // This place is on the canvas but clear of the row of gems, so neither a miss nor a gem in the
    // way can explain that nothing is set, only the tool being off.
    ray.transform().SetPosition(face + Vector3{0.9f, 0.3f, -0.3f});
    harness.StepSeconds(0.5f);
    EXPECT_EQ(placed.size(), before) << "the tool is off again";
}

}  // namespace
