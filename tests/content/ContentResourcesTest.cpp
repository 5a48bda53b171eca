/*
 * Builds the game's teeth, face and body templates in an empty scene and checks that the pieces
 * the game relies on are there. SetUp applies the physics layers, registers the templates and
 * gives the scene a container with the treatment records; Build then loads a template by name and
 * instantiates it for a test to inspect. One test loads the complete shipped content and follows
 * the links from stages to clients, and another registers the templates twice. TearDown also fails
 * a test that logged a warning or worse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/ClientCatalog.h"
#include "content/ClientTemplates.h"
#include "content/ContentResources.h"
#include "content/GameContent.h"
#include "content/TeethTemplate.h"
#include "flow/StagesInstaller.h"
#include "patient/ClientAnimationController.h"
#include "patient/ClientView.h"
#include "patient/ClientsInstaller.h"
#include "patient/Face.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"
#include "teeth/Teeth.h"
#include "teeth/Tooth.h"
#include "treatments/caries/Hole.h"
#include "treatments/caries/HoleFill.h"
#include "treatments/plaque/Decay.h"
#include "treatments/caries/HoleConfig.h"
#include "treatments/plaque/DecayConfig.h"
#include "treatments/plaque/DecayFragment.h"

namespace {

class ContentResourcesTest : public ::testing::Test {
protected:
    // The templates put pieces on the game's physics layers, which the main scene applies before it builds.
    void SetUp() override {
        const std::filesystem::path content = MOLAR_CONTENT_DIR;
        // A local database that knows a single record type, so the tests here need not load the
        // whole game content; the one that does calls GameContent::Load itself.
        AssetDatabase physics;
        physics.RegisterType<PhysicsSettings>("PhysicsSettings");
        std::string error;
        ASSERT_TRUE(physics.LoadFile(content / "physics/PhysicsSettings.json", content, &error)) << error;
        auto* settings = physics.Find<PhysicsSettings>(GameContent::physicsSettingsName);
        ASSERT_NE(settings, nullptr);
        Physics::ApplySettings(*settings);
        ContentResources::Register();
        // A tooth's crust and cavity are built when it first shows them, and wake with the scene's records.
        container.BindInstance<DecayConfig>(&decayConfig);
        // The container gets the addresses of fixture members holding default values, not the
        // shipped records, so the template tests do not depend on tuning in the content folder.
        container.BindInstance<HoleConfig>(&holeConfig);
        harness.EmptyScene().SetContainer(&container);
    }

    // Templates that build and play without a complaint: no missing material, child or state.
    void TearDown() override {
        for (const LogLine& line : harness.log().lines())
            EXPECT_LT(line.level, LogLevel::Warning) << line.text;
    }

    // The name must belong to a registered template, because the result is dereferenced straight
    // after the check. Callers may leave the built object in place; the body reaction test
    // destroys its own, since it builds several in a row.
    GameObject& Build(const std::string& name) {
        const Template* found = Resources::Load(name);
        EXPECT_NE(found, nullptr) << name;
        return Instantiate(*found);
    }

    // Before the harness, whose scene holds the container until it goes.
    DecayConfig decayConfig;
    HoleConfig holeConfig;
    // Members are destroyed in reverse order: first the harness with its scene, then this
    // container, and last the records it points to. Moving one of them breaks that chain.
    Container container;
    GameHarness harness;
};

// Lists the ids as quadrant times ten plus position. With seven teeth per group that is 11 to 17,
// 21 to 27, 31 to 37 and 41 to 47, 28 in all and in the order the template must hold them.
std::vector<int> ExpectedToothIds() {
    std::vector<int> ids;
    for (int quadrant = 1; quadrant <= 4; ++quadrant)
        for (int i = 1; i <= TeethTemplate::teethPerGroup; ++i) ids.push_back(quadrant * 10 + i);
    return ids;
}

// A cheap fingerprint of a built object: the vertex count of each mesh, plain meshes first and
// skinned ones after. A renderer without a mesh counts as -1, which keeps it apart from a mesh
// with no vertices.
std::vector<int> VertexCounts(const GameObject& root) {
    std::vector<int> counts;
    for (MeshFilter* filter : root.GetComponentsInChildren<MeshFilter>(true))
        counts.push_back(filter->sharedMesh() != nullptr ? filter->sharedMesh()->vertexCount() : -1);
    for (SkinnedMeshRenderer* skin : root.GetComponentsInChildren<SkinnedMeshRenderer>(true))
        counts.push_back(skin->sharedMesh() != nullptr ? skin->sharedMesh()->vertexCount() : -1);
    return counts;
}

TEST_F(ContentResourcesTest, TeethTemplatesHoldTwentyEightTeethInGroupOrderWithTheirViews) {
    for (const char* name : {TeethTemplate::human, TeethTemplate::animal}) {
        SCOPED_TRACE(name);
        GameObject& root = Build(name);
        auto* teeth = root.GetComponent<Teeth>();
        ASSERT_NE(teeth, nullptr);
        ASSERT_TRUE(teeth->topRight && teeth->topLeft && teeth->botLeft && teeth->botRight);

        std::vector<Tooth*> all = root.GetComponentsInChildren<Tooth>(true);
        std::vector<int> ids;
        for (Tooth* tooth : all) ids.push_back(tooth->toothId);
        // Compares the sequence, not just the set, because the mirror check below finds its pairs
        // by index. It has to stop the test on failure, or those indexes could run past the end.
        ASSERT_EQ(ids, ExpectedToothIds());

        for (Tooth* tooth : all) {
            SCOPED_TRACE(tooth->toothId);
            ASSERT_EQ(tooth->issueObjects.size(), 10u);
            // These slots must be filled from the start. Slot 1, the plaque, is checked in the
            // next test along with what it builds.
            for (int k : {0, 2, 3, 6, 9})
                EXPECT_NE(tooth->issueObjects[static_cast<size_t>(k)], nullptr) << k;
            const Transform* group = tooth->transform().parent();
            // Upper ids run from 11 to 27 and lower ones from 31 to 47, so 30 parts them. Tooth
            // 24, for example, must hang under topLeft or topRight and have a positive y, while
            // tooth 34 must do neither.
            const bool top = tooth->toothId < 30;
            EXPECT_EQ(top, group == teeth->topRight || group == teeth->topLeft);
            const float y = tooth->transform().localPosition().y;
            EXPECT_EQ(top, y > 0);
        }
        // The client's right side (quadrants 1 and 4) is mirrored onto the left (2 and 3).
        for (size_t i = 0; i < 7; ++i) {
            // Index i is in quadrant 1 and i + 7 is the same position in quadrant 2, so i = 2
            // pairs tooth 13 with tooth 23. Their x must be opposite and their z equal.
            const Vector3 right = all[i]->transform().localPosition();
            const Vector3 left = all[i + 7]->transform().localPosition();
            EXPECT_LT(right.x, 0);
            EXPECT_NEAR(right.x, -left.x, 1e-5f);
            EXPECT_NEAR(right.z, left.z, 1e-5f);
        }
        // Incisors at the front, molars at the back.
        EXPECT_LT(all[0]->transform().localPosition().z, all[6]->transform().localPosition().z);
    }
}

TEST_F(ContentResourcesTest, EveryToothCarriesAScrapableCrustAndAFillableCavity) {
    // Both layer numbers are checked to be non-negative first; otherwise a failed lookup could
    // match a piece that carries the same negative number.
    const int fragmentLayer = LayerMask::NameToLayer("Fragment");
    const int spotLayer = LayerMask::NameToLayer("Spot");
    ASSERT_GE(fragmentLayer, 0);
    ASSERT_GE(spotLayer, 0);
    for (const char* name : {TeethTemplate::human, TeethTemplate::animal}) {
        SCOPED_TRACE(name);
        GameObject& root = Build(name);
        // Starts again for each set, so the limit at the end applies to one mouth. At 3000 over 28
        // teeth, a tooth may use about 107 colliders on average.
        int colliders = 0;
        for (Tooth* tooth : root.GetComponentsInChildren<Tooth>(true)) {
            SCOPED_TRACE(tooth->toothId);
            ASSERT_EQ(tooth->issueObjects.size(), 10u);
            GameObject* plaque = tooth->issueObjects[1];
            ASSERT_NE(plaque, nullptr);
            // The crust and the cavity are made when the tooth first shows them.
            plaque->SetActive(true);
            auto* decay = plaque->GetComponent<Decay>();
            ASSERT_NE(decay, nullptr);
            EXPECT_GE(decay->frontDecayFragments.size(), 12u);
            // Strictly more, so some of the crust must lie elsewhere than on the front.
            EXPECT_GT(decay->allDecayFragments.size(), decay->frontDecayFragments.size());
            // The chips below must each have a Rigidbody of their own, but none may be found from
            // the plaque object upwards; the same holds for the hole further down.
            EXPECT_EQ(plaque->GetComponentInParent<Rigidbody>(), nullptr);
            // The front shell faces the camera: a chip's forward points into the tooth, away from the front.
            for (DecayFragment* front : decay->frontDecayFragments) {
                // A positive dot product means the two directions are less than 90 degrees apart,
                // which leaves room for chips that follow the curve of the tooth.
                EXPECT_GT(Vector3::Dot(front->transform().forward(), tooth->transform().forward()), 0.0f);
                // Front chips must be in the full list too. That makes the size of the full list
                // the right number to add to the collider count, with no chip left out.
                EXPECT_NE(std::find(decay->allDecayFragments.begin(), decay->allDecayFragments.end(), front),
                          decay->allDecayFragments.end());
            }
            for (DecayFragment* fragment : decay->allDecayFragments) {
                ASSERT_NE(fragment, nullptr);
                EXPECT_EQ(fragment->gameObject().layer, fragmentLayer);
                EXPECT_NE(fragment->GetComponent<Rigidbody>(), nullptr);
                auto* sphere = fragment->GetComponent<SphereCollider>();
                ASSERT_NE(sphere, nullptr);
                EXPECT_FALSE(sphere->isTrigger());
                EXPECT_LE(sphere->radius(), 0.006f);
                EXPECT_NE(fragment->GetComponent<MeshRenderer>(), nullptr);
            }
            colliders += static_cast<int>(decay->allDecayFragments.size());

            GameObject* caries = tooth->issueObjects[2];
            ASSERT_NE(caries, nullptr);
            // The cavity is looked up only after this call, since it does not exist until the
            // tooth shows it.
            caries->SetActive(true);
            auto* hole = caries->GetComponentInChildren<Hole>(true);
            ASSERT_NE(hole, nullptr);
            EXPECT_EQ(hole->gameObject().layer, spotLayer);
            EXPECT_NE(hole->GetComponent<Collider>(), nullptr);
            EXPECT_EQ(hole->GetComponentInParent<Rigidbody>(), nullptr);
            ASSERT_NE(hole->brokenToothRenderer, nullptr);
            EXPECT_EQ(hole->brokenToothRenderer->sharedMaterials().size(), 2u);
            GameObject& broken = hole->brokenToothRenderer->gameObject();
            // The broken tooth must be drawn by an object of its own, neither the hole nor the
            // hole's parent, so that it can be handled apart from them.
            EXPECT_NE(&broken, &hole->gameObject());
            EXPECT_NE(&broken.transform(), hole->transform().parent());
            std::vector<HoleFill*> fills = hole->gameObject().GetComponentsInChildren<HoleFill>(true);
            EXPECT_GE(fills.size(), 2u);
            EXPECT_LE(fills.size(), 3u);
            for (HoleFill* fill : fills) {
                EXPECT_EQ(fill->gameObject().layer, spotLayer);
                EXPECT_NE(fill->GetComponent<SphereCollider>(), nullptr);
                ASSERT_NE(fill->fillTransform, nullptr);
                EXPECT_EQ(fill->fillTransform->parent(), &fill->transform());
            }
            // One collider for the hole and one sphere per fill, so a cavity with three fills adds
            // 4.
            colliders += 1 + static_cast<int>(fills.size());
        }
        // A full mouth of treatments stays cheap for the physics.
        EXPECT_LE(colliders, 3000);
    }
}

TEST_F(ContentResourcesTest, EveryFaceHasPivotsMoversAndAThreeSlotSkin) {
    for (const ClientLook& look : ClientCatalog::All()) {
        SCOPED_TRACE(look.id);
        GameObject& root = Build("Face_" + look.id);
        auto* face = root.GetComponent<Face>();
        ASSERT_NE(face, nullptr);
        EXPECT_NE(face->topTeethPivot, nullptr);
        EXPECT_NE(face->botTeethPivot, nullptr);
        EXPECT_NE(face->jawStressMover, nullptr);
        EXPECT_NE(face->neckStressMover, nullptr);
        auto* skin = root.GetComponentInChildren<SkinnedMeshRenderer>(true);
        ASSERT_NE(skin, nullptr);
        // Stops the test on a wrong count, because slot 0 is read right after. That slot must be
        // the registered Face_Base itself, compared by address, so a copy with the same colours
        // would fail.
        ASSERT_EQ(skin->sharedMaterials().size(), 3u);
        EXPECT_EQ(skin->sharedMaterials()[0], Resources::Find<Material>("Face_Base"));
        for (Material* material : skin->sharedMaterials()) EXPECT_NE(material, nullptr);
        ASSERT_NE(skin->sharedMesh(), nullptr);
        EXPECT_GT(skin->sharedMesh()->vertexCount(), 0);
        // Each slot has its own part of the face to draw: the inside, the lips, the skin.
        ASSERT_EQ(skin->sharedMesh()->subMeshCount(), 3);
        // A slot with no indices would draw nothing, and neither the slot count nor the vertex
        // count above would show it.
        for (int i = 0; i < 3; ++i) EXPECT_GT(skin->sharedMesh()->GetSubMesh(i).indexCount, 0) << i;
    }
}

TEST_F(ContentResourcesTest, EveryBodyHasItsViewAndAnAnimatorWithTheFiveTriggers) {
    for (const ClientLook& look : ClientCatalog::All()) {
        SCOPED_TRACE(look.id);
        GameObject& root = Build("Body_" + look.id);
        EXPECT_NE(root.GetComponent<ClientView>(), nullptr);
        EXPECT_NE(root.GetComponent<ClientAnimationController>(), nullptr);
        auto* animator = root.GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->controller(), nullptr);
        // Goes through the templates' own trigger list, so a trigger added there is checked on the
        // bodies without a change here.
        for (const char* trigger : ClientTemplates::triggers)
            EXPECT_TRUE(animator->HasParameter(trigger)) << trigger;
    }
}

TEST_F(ContentResourcesTest, BodyReactionsPlayThenSettleBackToIdleExceptLeaving) {
    struct Case {
        const char* trigger;
        const char* after;
    };
    // Each state bears the name of its trigger. The first four must have returned to Idle by the
    // second look, while Out must still be playing or holding, since a client who leaves does not
    // come back.
    for (const Case& c : {Case{"Sad", "Idle"}, Case{"Happy", "Idle"}, Case{"Stress_Happy", "Idle"},
                          Case{"Stress_Sad", "Idle"}, Case{"Out", "Out"}}) {
        SCOPED_TRACE(c.trigger);
        GameObject& root = Build("Body_Lily");
        auto* animator = root.GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        // Gives the new body a first frame before the trigger is set, so the reaction starts from
        // a running animator.
        harness.Step();
        animator->SetTrigger(c.trigger);
        // Past the short fade into the reaction.
        harness.Step(12);
        EXPECT_EQ(animator->currentStateName(), c.trigger);
        // Long enough for a reaction and the fade back to Idle. A reaction made longer than this
        // would fail here although it still returns in the end.
        harness.StepSeconds(3);
        EXPECT_EQ(animator->currentStateName(), c.after);
        // Removes the body and steps once more, so the next case starts without the animator of
        // the last one.
        Destroy(root);
        harness.Step();
    }
}

TEST_F(ContentResourcesTest, ShippedContentNamesCompleteClientsOnEveryStage) {
    std::string error;
    ASSERT_TRUE(GameContent::Load(MOLAR_CONTENT_DIR, &error)) << error;
    auto* clients = GameContent::assets().Find<ClientsInstaller>("ClientsInstaller");
    ASSERT_NE(clients, nullptr);
    EXPECT_GE(clients->clients.size(), 10u);
    EXPECT_GE(clients->clients_animals.size(), 6u);
    EXPECT_GE(clients->clients_more.size(), 20u);

    // Holds the addresses of the listed clients. The stage check below looks them up by address,
    // so a stage must point at the very record in a list, not at an equal one.
    std::set<const ClientConfig*> rostered;
    for (const ClientList* list : {&clients->clients, &clients->clients_animals, &clients->clients_more}) {
        for (const ClientConfig* client : *list) {
            ASSERT_NE(client, nullptr);
            SCOPED_TRACE(client->assetName);
            rostered.insert(client);
            EXPECT_FALSE(client->name.empty());
            EXPECT_TRUE(client->view && client->face && client->teethTemplate && client->uiSprite &&
                        client->primaryFaceMaterial && client->secondaryFaceMaterial);
            // The card is painted in the client's skin or fur.
            ASSERT_TRUE(client->uiSprite && client->uiSprite->texture && client->primaryFaceMaterial);
            // The sampled point has to fall on plain skin or fur, so a change in the card's layout
            // may need a new point. The tolerance of 0.01 covers about two steps of an 8-bit
            // channel, each 1/255 or roughly 0.004.
            const Color pixel = client->uiSprite->texture->GetPixel(20, 26);
            const Color skin = client->primaryFaceMaterial->color();
            EXPECT_NEAR(pixel.r, skin.r, 0.01f);
            EXPECT_NEAR(pixel.g, skin.g, 0.01f);
            EXPECT_NEAR(pixel.b, skin.b, 0.01f);
        }
    }
    for (const ClientConfig* animal : clients->clients_animals)
        EXPECT_EQ(animal->teethTemplate, Resources::Load(TeethTemplate::animal)) << animal->assetName;

    auto* stages = GameContent::assets().Find<StagesInstaller>(GameContent::stagesInstallerName);
    ASSERT_NE(stages, nullptr);
    int counted = 0;
    // Visits the installer's fields and picks those of type StageList at compile time, so a new
    // stage list is covered without a change here. A failed ASSERT leaves only this lambda, and
    // the visit goes on with the next field.
    ForEachField(*stages, [&](const char* field, const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, StageList>) {
            for (const StageConfig* stage : value) {
                ASSERT_NE(stage, nullptr) << field;
                EXPECT_NE(stage->client, nullptr) << field << " " << stage->assetName;
                EXPECT_TRUE(rostered.count(stage->client)) << field << " " << stage->assetName;
                ++counted;
            }
        }
    });
    // Without this the test would pass when the lists are empty or no field matches the type.
    EXPECT_GT(counted, 0);
}

// SetUp has registered once already, so the call below is the second. The material and the sprite
// must keep their addresses, because objects made earlier may still point at them; meshes are
// compared by vertex counts.
TEST_F(ContentResourcesTest, RegisteringAgainKeepsSharedObjectsAndBuildsTheSameMeshes) {
    Material* enamel = Resources::Find<Material>("Teeth_Enamel");
    Sprite* card = Resources::Find<Sprite>("Card_Lily");
    ASSERT_NE(enamel, nullptr);
    ASSERT_NE(card, nullptr);
    const std::vector<int> teeth = VertexCounts(Build(TeethTemplate::human));
    const std::vector<int> face = VertexCounts(Build("Face_Cat"));

    ContentResources::Register();

    EXPECT_EQ(Resources::Find<Material>("Teeth_Enamel"), enamel);
    EXPECT_EQ(Resources::Find<Sprite>("Card_Lily"), card);
    // Two empty lists would compare equal, so the first one must hold something for the comparison
    // to mean anything.
    EXPECT_FALSE(teeth.empty());
    EXPECT_EQ(VertexCounts(Build(TeethTemplate::human)), teeth);
    EXPECT_EQ(VertexCounts(Build("Face_Cat")), face);
}

}  // namespace
