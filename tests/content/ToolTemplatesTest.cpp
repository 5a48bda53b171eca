/*
 * Instantiates the shipped tool templates and checks their rigs, effects and aiming depths, then
 * runs the extractor's rope and cable over simulated frames. The base fixture loads four content
 * files, applies the physics settings and registers the templates before it takes an empty scene;
 * the derived one fills that scene with the tools, the rope and its cable. Tests drive these
 * objects by raising static events or moving a tool, step frames where time matters, and read back
 * positions and states. Tools and issues are matched by position throughout: the path at index i
 * belongs to issue value i + 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/ToolTemplates.h"
#include "flow/StagesController.h"
#include "game/InjectMrg.h"
#include "platform/content/AssetDatabase.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"
#include "teeth/TeethController.h"
#include "tools/Cable.h"
#include "tools/Rope.h"
#include "tools/RopeToolTargetController.h"
#include "tools/Tool.h"
#include "tools/ToolExtractorController.h"
#include "tools/ToolMover.h"
#include "tools/ToolRotationSwapper.h"
#include "tools/ToolsConfig.h"
#include "tools/ToolsController.h"
#include "tools/ToolsInstaller.h"
#include "tools/ToolsSetConfig.h"
#include "tools/TubeRenderer.h"
#include "treatments/plaque/Decay.h"
#include "treatments/plaque/DecayParticleSystemColorController.h"

namespace {

class ToolTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The record types are registered before the loop, because the files it loads hold records
        // of these types.
        database.RegisterType<PhysicsSettings>("PhysicsSettings");
        database.RegisterType<ToolsConfig>("ToolsConfig");
        database.RegisterType<ToolsSetConfig>("ToolsSetConfig");
        database.RegisterType<ToolsInstaller>("ToolsInstaller");
        // The assertion leaves SetUp at the first file that fails to load, so the settings lookup
        // after the loop is not reached with a record missing.
        for (const char* file : {"physics/PhysicsSettings.json", "tools/ToolsConfig.json",
                                 "tools/ToolsSetConfig.json", "installers/ToolsInstaller.json"})
            ASSERT_TRUE(database.LoadFile(content / file, content, &error)) << error;
        // The shipped physics values are applied before a scene or an instance exists, so each
        // body in these tests is built and simulated under them.
        Physics::ApplySettings(*database.Find<PhysicsSettings>(GameContent::physicsSettingsName));
        ToolTemplates::Register();
        scene = &harness.EmptyScene();
    }

    const std::filesystem::path content = MOLAR_CONTENT_DIR;
    GameHarness harness;
    AssetDatabase database;
    // Points at a scene the harness hands out by reference; the fixture does not own it.
    Scene* scene = nullptr;
};

using Issue = ToothIssueDefinition;

// The nine tools as their templates build them, each standing where its mover puts it, with the shipped
// records, and the tools' cable in the scene.
class ToolCableTest : public ToolTemplatesTest {
protected:
    void SetUp() override {
        ToolTemplatesTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function. Without this check
        // the code below would go on with records or templates that were never loaded.
        if (HasFatalFailure()) return;
        const Template* ropeTemplate = Resources::Load("ToolRope");
        ASSERT_NE(ropeTemplate, nullptr);
        {
            ConstructionScope construction(*scene);
            // The set config is handed over before the first tool is instantiated, and all of it
            // happens inside one construction scope that closes before a frame is stepped.
            scene->CreateGameObject("InjectMrg").AddComponent<InjectMrg>()._toolSetConfig =
                database.Find<ToolsInstaller>("ToolsInstaller")->config;
            // The order of toolPaths is kept, since Extractor() finds its tool by index alone.
            for (std::string_view path : ToolsController::toolPaths)
                tools.push_back(&Instantiate(*Resources::Load(path)));
            GameObject& ropeObject = Instantiate(*ropeTemplate);
            rope = ropeObject.GetComponent<Rope>();
            cable = ropeObject.GetComponentInChildren<Cable>(true);
        }
        ASSERT_NE(rope, nullptr);
        ASSERT_NE(cable, nullptr);
        // The movers put their tools in place in their first frame, before a stage hangs the rope on one.
        harness.Step(1);
        // Subscribed after the first frame, so anchors registered during start-up are not
        // recorded. The subscription is kept in a member because the tests need it to last beyond
        // SetUp.
        registrations.push_back(RopeToolTargetController::RegisterRopeToolTarget.Subscribe(
            [this](Rigidbody* anchor) { registered.push_back(anchor); }));
    }

    // Issue values start at 1 for the tools while the vector starts at 0, hence the minus one:
    // SuckWater is 9 and stands at index 8.
    GameObject& Extractor() const { return *tools[static_cast<size_t>(Issue::Decay) - 1]; }
    const Transform& Anchor() const {
        return Extractor().GetComponentInChildren<RopeToolTargetController>()->transform();
    }
    // Segment 0 is the link at the anchor and the index grows towards the free end, so End() is
    // the last one. End() needs at least one segment, as the size minus one would wrap round on an
    // empty rope.
    const Transform& Segment(size_t i) const { return *rope->ropeSegments()[i]; }
    const Transform& End() const { return Segment(rope->ropeSegments().size() - 1); }
    // A link reaches from local y -1 to +1, the two points WorstGap() compares, so its length is
    // twice its y scale. With a scale of 0.05 a link is 0.1 long, and ten such links hang 0.9 from
    // first centre to last centre.
    float LinkLength() const { return 2 * Segment(0).localScale().y; }
    // From the first link's centre to the last one's, with the links end to end.
    float HangingLength() const { return LinkLength() * static_cast<float>(rope->ropeSegments().size() - 1); }

    // How far apart the joined ends of neighbouring links, and the first link and the anchor, are.
    float WorstGap() const {
        // The first link is measured at its centre, because that point, not its upper end, sits on
        // the anchor. HangingLength() counts from the same centre.
        float worst = Vector3::Distance(Segment(0).position(), Anchor().position());
        for (size_t i = 1; i < rope->ropeSegments().size(); ++i) {
            // The upper end of link i is compared with the lower end of the link before it; a rope
            // whose links meet exactly gives 0.
            worst = std::max(worst, Vector3::Distance(Segment(i).TransformPoint(Vector3::up),
                                                      Segment(i - 1).TransformPoint(Vector3::down)));
        }
        return worst;
    }

    // Drops the height and measures in the x-z plane: (3, 10, 4) and the origin are 5 apart. A
    // rope that hangs straight down therefore has 0 between its end and its anchor.
    static float Horizontal(const Vector3& a, const Vector3& b) {
        return Vector2(a.x - b.x, a.z - b.z).magnitude();
    }

    // The extractor's cleaning stage begins and the rope is given time to settle under it.
    void BringInExtractor(Issue previous = Issue::None) {
        TeethController::CleaningStageChanged.Raise(Issue::Decay, previous, 1);
        harness.StepSeconds(3);
    }

    std::vector<GameObject*> tools;
    Rope* rope = nullptr;
    Cable* cable = nullptr;
    std::vector<Subscription> registrations;
    std::vector<Rigidbody*> registered;
};

TEST_F(ToolCableTest, OnlyTheExtractorHangsOnTheCableAndEveryOtherToolTakesItDown) {
    // Each of the eight other issues comes once and Decay comes back five times, so the cable is
    // repeatedly hung up and taken down. Three pairs, such as Caries then GoldenGrill, also change
    // between two tools that both leave it down.
    const Issue order[] = {Issue::Decay,       Issue::Plaque,      Issue::Decay,       Issue::Caries,
                           Issue::GoldenGrill, Issue::Decay,       Issue::Braces,      Issue::Engravings,
                           Issue::Decay,       Issue::ShapeChange, Issue::Destruction, Issue::Decay,
                           Issue::SuckWater};
    Issue previous = Issue::None;
    for (Issue issue : order) {
        SCOPED_TRACE(static_cast<int>(issue));
        // Cleared for each stage, so that the size check below counts this stage's registrations
        // alone. Exactly one is expected even when nothing hangs; it then carries a null anchor.
        registered.clear();
        TeethController::CleaningStageChanged.Raise(issue, previous, 1);
        previous = issue;
        harness.Step(2);
        ASSERT_EQ(registered.size(), 1u);
        const bool hangs = issue == Issue::Decay;
        if (hangs) {
            ASSERT_NE(registered[0], nullptr);
            EXPECT_EQ(&registered[0]->transform(), &Anchor());
        } else {
            EXPECT_EQ(registered[0], nullptr);
        }
        // Taking the cable down does not undo the rope: it stays initialized, and only the tube's
        // rendering and the cable object's active state change.
        ASSERT_TRUE(rope->initialized());
        EXPECT_EQ(rope->tube()->rendering(), hangs);
        EXPECT_EQ(cable->gameObject().activeSelf(), hangs);
    }
}

TEST_F(ToolCableTest, RopeHangsFromTheExtractorsGripAndTheTubeAndClipGoWithIt) {
    BringInExtractor();
    // With a single link HangingLength() would be 0 and there would be no joined ends to compare.
    ASSERT_GE(rope->ropeSegments().size(), 2u);
    const Vector3 anchor = Anchor().position();
    EXPECT_LT(WorstGap(), LinkLength() * 0.1f);
    EXPECT_LT(Horizontal(End().position(), anchor), 0.01f);
    // The first link's centre is on the anchor, so the last centre should lie HangingLength()
    // below it. The half link of tolerance leaves room for the joints to give a little under load.
    EXPECT_NEAR(End().position().y, anchor.y - HangingLength(), LinkLength() * 0.5f);
    for (size_t i = 0; i < rope->ropeSegments().size(); ++i) {
        auto* joint = Segment(i).gameObject().GetComponent<CharacterJoint>();
        ASSERT_NE(joint, nullptr);
        EXPECT_TRUE(joint->connected()) << i;
    }

    const TubeRenderer& tube = *rope->tube();
    // The tube has one ring per segment, each with one vertex more than it has sides: 8 sides and
    // 10 segments make 90 vertices.
    ASSERT_EQ(tube.mesh()->vertexCount(), (tube.sides() + 1) * static_cast<int>(rope->ropeSegments().size()));
    Vector3 firstRing;
    // The mean of the first ring's vertices is its centre. The extra vertex of the ring is left
    // out of both the sum and the divisor, and the result is taken from the tube's local space to
    // the world before it is compared.
    for (int j = 0; j < tube.sides(); ++j) firstRing += tube.mesh()->vertices()[static_cast<size_t>(j)];
    firstRing = tube.transform().TransformPoint(firstRing / static_cast<float>(tube.sides()));
    EXPECT_LT(Vector3::Distance(firstRing, anchor), 1e-3f);
    EXPECT_LT(Vector3::Distance(cable->ControllSegment->position(), anchor), 1e-5f);
}

TEST_F(ToolCableTest, RopesEndFollowsTheExtractorAcrossTheMouthAndTheRopeHoldsTogether) {
    BringInExtractor();
    ToolMover& mover = *Extractor().GetComponent<ToolMover>();
    const Vector3 before = Anchor().position();
    // Collects the largest gap over every frame of the drag and of the settling, so a rope that
    // comes apart for a moment and closes again still fails.
    float worst = 0;
    // Dragged across the mouth a degree a frame, then left to hang.
    for (int degrees = 1; degrees <= 40; ++degrees) {
        mover.UnlockMovement(static_cast<float>(degrees), 0);
        harness.Step(1);
        worst = std::max(worst, WorstGap());
    }
    // Makes sure the tool really travelled; with a resting anchor the checks that follow would say
    // nothing about a rope being dragged.
    ASSERT_GT(Horizontal(Anchor().position(), before), 0.1f);
    // Has to be read straight after the last drag frame, as the 240 frames below bring the end
    // back under the anchor.
    EXPECT_GT(Horizontal(End().position(), Anchor().position()), 0.02f) << "the end trails behind the tool";
    for (int frame = 0; frame < 240; ++frame) {
        harness.Step(1);
        worst = std::max(worst, WorstGap());
    }
    // A quarter of a link is allowed here, against a tenth for the rope at rest, because the
    // joints stretch while they are pulled along.
    EXPECT_LT(worst, LinkLength() * 0.25f);
    EXPECT_LT(Horizontal(End().position(), Anchor().position()), 0.01f);
    EXPECT_NEAR(End().position().y, Anchor().position().y - HangingLength(), LinkLength() * 0.5f);
}

TEST_F(ToolCableTest, StageFinishTakesTheCableDownUntilTheExtractorComesBack) {
    BringInExtractor();
    // The arguments are the stage, whether it was won and whether it was skipped: stage 4, won by
    // play.
    StagesController::StageFinished.Raise(4, true, false);
    harness.Step(2);
    EXPECT_FALSE(rope->tube()->rendering());
    EXPECT_FALSE(cable->gameObject().activeSelf());
    // The previous issue is Decay as well, so the cable must be hung again even though the issue
    // has not changed since it was taken down.
    BringInExtractor(Issue::Decay);
    EXPECT_TRUE(rope->tube()->rendering());
    EXPECT_TRUE(cable->gameObject().activeSelf());
    EXPECT_LT(Vector3::Distance(cable->ControllSegment->position(), Anchor().position()), 1e-5f);
}

// The jaws must turn apart in the plane of the grips, where the camera sees them open.
TEST_F(ToolTemplatesTest, ExtractorJawsOpenApartAtTheEndsOfTheVerticalRange) {
    GameObject& root = Instantiate(*Resources::Load("Pivot_Extractor"));
    auto* jaws = root.GetComponentInChildren<ToolExtractorController>(true);
    ASSERT_NE(jaws, nullptr);
    ASSERT_NE(jaws->topPart, nullptr);
    ASSERT_NE(jaws->botPart, nullptr);
    const Transform* topTip = jaws->topPart->Find("Tip");
    const Transform* botTip = jaws->botPart->Find("Tip");
    ASSERT_NE(topTip, nullptr);
    ASSERT_NE(botTip, nullptr);
    // Across the screen, as the camera looks along +z.
    auto across = [&] {
        return Vector2(topTip->position().x - botTip->position().x,
                       topTip->position().y - botTip->position().y)
            .magnitude();
    };
    // The middle of the range is the closed pose that the two ends are compared with. No frame is
    // stepped after a raise, so the jaws have to turn within the event itself.
    ToolMover::ToolNormalizedPositionChanged.Raise(0.5f, 0.5f);
    const Vector3 topClosed = topTip->position();
    const Vector3 botClosed = botTip->position();
    const float closed = across();
    for (float vertical : {0.0f, 1.0f}) {
        SCOPED_TRACE(vertical);
        ToolMover::ToolNormalizedPositionChanged.Raise(0.5f, vertical);
        EXPECT_GT(across(), closed + 0.03f);
        // Points from the lower tip to the upper one in the closed pose. The upper tip has to move
        // along it and the lower tip against it, so one jaw doing all the turning fails even if
        // the distance grows. With a closed gap of (0, 0.1, 0), an upper tip that moves by (0,
        // 0.02, 0) gives 0.002, above 0.
        const Vector3 apart = topClosed - botClosed;
        EXPECT_GT(Vector3::Dot(topTip->position() - topClosed, apart), 0);
        EXPECT_LT(Vector3::Dot(botTip->position() - botClosed, apart), 0);
    }
}

TEST_F(ToolTemplatesTest, EveryToolTemplateCarriesTheRigOfItsIssue) {
    const int toolLayer = LayerMask::NameToLayer("Tool");
    // A negative index would mean that the layer has no entry, and the layer comparison in the
    // loop would then be pointless.
    ASSERT_GE(toolLayer, 0);
    for (size_t i = 0; i < ToolsController::toolPaths.size(); ++i) {
        const std::string name(ToolsController::toolPaths[i]);
        const auto issue = static_cast<ToothIssueDefinition>(i + 1);
        const Template* original = Resources::Load(name);
        ASSERT_NE(original, nullptr) << name;
        GameObject& root = Instantiate(*original);

        // The mover has to be on the root itself, while the tool and the swapper are searched for
        // in the hierarchy. All three store the issue separately and must agree, or a stage would
        // reach only some of a tool's parts.
        auto* mover = root.GetComponent<ToolMover>();
        ASSERT_NE(mover, nullptr) << name;
        EXPECT_EQ(mover->fixedIssue, issue) << name;
        ASSERT_NE(mover->toolTeethPivot, nullptr) << name;
        auto* circle = mover->toolTeethPivot->gameObject().GetComponent<SpriteRenderer>();
        ASSERT_NE(circle, nullptr) << name;
        EXPECT_NE(circle->sprite, nullptr) << name;

        auto* tool = root.GetComponentInChildren<Tool>(true);
        ASSERT_NE(tool, nullptr) << name;
        EXPECT_EQ(tool->fixedIssue, issue) << name;
        EXPECT_NE(&tool->gameObject(), &root)
            << name << ": the tool resets its own place, so it is not the mover";
        auto* body = tool->gameObject().GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr) << name;
        EXPECT_TRUE(body->isKinematic) << name;
        auto* capsule = tool->gameObject().GetComponentInChildren<CapsuleCollider>(true);
        ASSERT_NE(capsule, nullptr) << name;
        EXPECT_TRUE(capsule->isTrigger()) << name;
        EXPECT_EQ(capsule->gameObject().layer, toolLayer) << name;
        // The capsule may sit on a child of the tool, so it is checked that its contacts count for
        // the tool's own kinematic body and not for another one.
        EXPECT_EQ(capsule->attachedRigidbody(), body) << name;

        auto* swapper = root.GetComponentInChildren<ToolRotationSwapper>(true);
        ASSERT_NE(swapper, nullptr) << name;
        EXPECT_EQ(swapper->fixedIssue, issue) << name;
    }
}

// The chips the drill throws while it works take the colour of the crust a stage start drew; the other
// tools' effects keep their own.
TEST_F(ToolTemplatesTest, DrillChipsFlyInTheCrustColour) {
    Material crust("crust");
    // The red and blue channels must not be 0, because the ratios below divide by them.
    crust.SetColor(Color(0.6f, 0.5f, 0.2f, 1));
    std::vector<ParticleSystem*> drill, others;
    for (size_t i = 0; i < ToolsController::toolPaths.size(); ++i) {
        GameObject& root = Instantiate(*Resources::Load(ToolsController::toolPaths[i]));
        // Sorted by issue: what belongs to the Plaque tool goes to the drill, the rest to the
        // others.
        for (ParticleSystem* system : root.GetComponentsInChildren<ParticleSystem>(true))
            (static_cast<Issue>(i + 1) == Issue::Plaque ? drill : others).push_back(system);
    }
    // The crust is announced before the work begins, so that the first chip thrown already has its
    // colour.
    Decay::PlaqueMaterialSelected.Raise(&crust);
    Tool::Working.Raise(true);
    harness.StepSeconds(0.2f);
    int chips = 0;
    for (ParticleSystem* system : drill) {
        // The drill may carry effects without the colour controller; those are not chips and are
        // not counted.
        if (system->GetComponent<DecayParticleSystemColorController>() == nullptr) continue;
        for (const Particle& chip : system->particles()) {
            ++chips;
            // A chip is the crust colour darkened evenly, by a factor from 0.9 to 1. At 0.95 red
            // is 0.57 of 0.6 and blue 0.19 of 0.2, which gives the same ratio; red alone must stay
            // between 0.54 and 0.6.
            EXPECT_NEAR(chip.color.r / crust.color().r, chip.color.b / crust.color().b, 1e-4f);
            EXPECT_GE(chip.color.r, crust.color().r * 0.9f - 1e-5f);
            EXPECT_LE(chip.color.r, crust.color().r + 1e-5f);
        }
    }
    // Without this count a drill that throws nothing would pass, as the colour checks would never
    // run.
    EXPECT_GT(chips, 0) << "the drill throws no chips in the crust colour";
    for (ParticleSystem* system : others) {
        EXPECT_EQ(system->GetComponent<DecayParticleSystemColorController>(), nullptr) << system->name();
        EXPECT_NE(system->main.startColor.color(), crust.color()) << system->name();
    }
    Tool::Working.Raise(false);
}

// The aiming circle eases to the depth of the jaw the tool is over; both depths must fall on the contact
// volume, or the circle would show a spot the tool cannot treat.
TEST_F(ToolTemplatesTest, ShippedAimingDepthsLieOnTheContactVolume) {
    const auto* installer = database.Find<ToolsInstaller>("ToolsInstaller");
    ASSERT_NE(installer, nullptr);
    ASSERT_NE(installer->config, nullptr);
    for (size_t i = 0; i < ToolsController::toolPaths.size(); ++i) {
        const std::string name(ToolsController::toolPaths[i]);
        GameObject& root = Instantiate(*Resources::Load(name));
        auto* capsule = root.GetComponentInChildren<CapsuleCollider>(true);
        ASSERT_NE(capsule, nullptr) << name;
        // Direction 2 is the z axis. The depth range below is taken along z, so a capsule lying
        // along another axis would make it meaningless.
        ASSERT_EQ(capsule->direction(), 2) << name;
        // The capsule's place is brought into the root's space, where the depths are compared. A
        // centre at z 1.0 with a height of 0.4 gives a range of 0.8 to 1.2, in which depths of 0.9
        // and 1.15 both lie.
        const Vector3 centre = root.transform().InverseTransformPoint(capsule->transform().position());
        const float near = centre.z - capsule->height() * 0.5f;
        const float far = centre.z + capsule->height() * 0.5f;
        const ToolsConfig* record =
            installer->config->GetConfigForTool(static_cast<ToothIssueDefinition>(i + 1));
        ASSERT_NE(record, nullptr) << name;
        for (float depth : {record->topTeethToolDistance, record->botTeethToolDistance}) {
            EXPECT_GE(depth, near) << name;
            EXPECT_LE(depth, far) << name;
        }
        // The radius at its grown size has to fit in half the capsule's height: 0.1 grown by 1.5
        // is 0.15 and fits in 0.2.
        EXPECT_LE(record->workingRadius * record->workingRadiusGrowAmount, capsule->height() * 0.5f) << name;
    }
}

}  // namespace
