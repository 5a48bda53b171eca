/*
 * Checks the shipped engraving content against the teeth it is used on. SetUp loads the whole game
 * content, applies the physics layers and binds the engraving record in the scene's container. The
 * tests then check that stages ask for engravings on front teeth with a known pattern, that the
 * gem spots of the patterns lie on the engraving surface and far enough apart, and that the gem
 * skins are complete and numbered by position. As TearDown reads the log, a warning fails a test
 * too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/ContentResources.h"
#include "content/EngravingTemplate.h"
#include "content/GameContent.h"
#include "content/TeethTemplate.h"
#include "economy/SkinsConfig.h"
#include "flow/StagesInstaller.h"
#include "game/ToothIssueDefinition.h"
#include "platform/di/Container.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"
#include "teeth/Tooth.h"
#include "treatments/engraving/Engraving.h"
#include "treatments/engraving/EngravingConfig.h"
#include "treatments/engraving/EngravingInstaller.h"
#include "treatments/engraving/EngravingView.h"
#include "treatments/engraving/GemSkinView.h"
#include "treatments/engraving/GemSpot.h"
#include "treatments/engraving/GemView.h"

namespace {

using Issue = ToothIssueDefinition;

// The first two positions of each quadrant, counted from the middle: quadrant times ten plus 1 or
// 2.
const std::set<int> frontTeeth{11, 12, 21, 22, 31, 32, 41, 42};

// The shipped records and templates, with the engraving record bound as the main scene binds it.
class EngravingContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(GameContent::Load(MOLAR_CONTENT_DIR, &error)) << error;
        Physics::ApplySettings(
            *GameContent::assets().Find<PhysicsSettings>(GameContent::physicsSettingsName));
        const auto* installer = GameContent::assets().Find<EngravingInstaller>("EngravingInstaller");
        ASSERT_TRUE(installer != nullptr && installer->config != nullptr);
        // Taken through the installer, so the tests see the record the game is set up with. The
        // fixture only points at it and does not own it.
        config = installer->config;
        container.BindInstance<EngravingConfig>(config);
        scene = &harness.EmptyScene();
        scene->SetContainer(&container);
    }

    void TearDown() override {
        for (const LogLine& line : harness.log().lines())
            EXPECT_LT(line.level, LogLevel::Warning) << line.text;
    }

    GameHarness harness;
    Scene* scene = nullptr;
    Container container;
    EngravingConfig* config = nullptr;
};

TEST_F(EngravingContentTest, EveryShippedEngravingIsOnAFrontToothAndNamesAPatternOfTheCatalogue) {
    auto* stages = GameContent::assets().Find<StagesInstaller>(GameContent::stagesInstallerName);
    ASSERT_NE(stages, nullptr);
    int engravings = 0;
    ForEachField(*stages, [&](const char* field, const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, StageList>) {
            for (const StageConfig* stage : value) {
                for (const ToothIssue& issue : stage->teethIssues) {
                    if (issue.issue != Issue::Engravings) continue;
                    ++engravings;
                    EXPECT_TRUE(frontTeeth.count(issue.id))
                        << field << " " << stage->assetName << " " << issue.id;
                    // An engraving issue carries the pattern's name in args, and GetView must find
                    // a view for it. A misspelt name in a stage fails here, with the list, stage
                    // and text in the message.
                    EXPECT_NE(config->GetView(issue.args), nullptr)
                        << field << " " << stage->assetName << " \"" << issue.args << "\"";
                }
            }
        }
    });
    // Guards against a pass with nothing checked, as when the stages hold no engravings at all.
    EXPECT_GT(engravings, 0);
}

// Each pattern shown on each front tooth of both sets, as its turn shows it: a gem dropped at a spot, along
// the tooth's front as the engraver's ray comes in, lands on the engraving surface within the perfect
// distance, and a gem set on one spot covers no other.
TEST_F(EngravingContentTest, EveryPatternsSpotsLieOnTheEngravingSurfaceOfEveryFrontTooth) {
    ASSERT_FALSE(config->_engravingViews.empty());
    // The radius of a gem once it is set, at its final scale. Two such gems just touch at twice
    // this distance, so with a radius of 0.002 the spots would have to be more than 0.004 apart.
    const float setGem = EngravingTemplate::gemColliderRadius * config->gemScale;
    const int canvas = LayerMask::GetMask({"Canvas_Engraving"});
    for (const char* set : {TeethTemplate::human, TeethTemplate::animal}) {
        for (const Template* pattern : config->_engravingViews) {
            ASSERT_NE(pattern, nullptr);
            GameObject* root = nullptr;
            {
                // The scope ends before the first step, and root is declared outside it so that
                // the object can still be reached afterwards.
                ConstructionScope construction(*scene);
                root = &Instantiate(*Resources::Load(set));
            }
            harness.Step();
            std::vector<Tooth*> shown;
            for (Tooth* tooth : root->GetComponentsInChildren<Tooth>(true)) {
                if (!frontTeeth.count(tooth->toothId)) continue;
                // The pattern's name goes in as the issue's argument, the same way a stage record
                // names it. Adding, warming up and marking as ready come in this order with steps
                // between, so the view has been spawned by the time it is read.
                tooth->AddIssue(Issue::Engravings, pattern->name);
                tooth->WarmUp();
                shown.push_back(tooth);
            }
            harness.Step();
            for (Tooth* tooth : shown) tooth->MarkIssueAsReadyToClean(Issue::Engravings);
            harness.Step();
            // Brings the colliders to where the transforms now are; without it the rays could test
            // against old positions.
            Physics::SyncTransforms();
            for (Tooth* tooth : shown) {
                SCOPED_TRACE(std::string(set) + " tooth " + std::to_string(tooth->toothId) + " " +
                             pattern->name);
                const auto* engraving = tooth->issueObjects[static_cast<size_t>(Issue::Engravings)]
                                            ->GetComponentInChildren<Engraving>(true);
                ASSERT_TRUE(engraving != nullptr && engraving->spawnedView() != nullptr);
                const Vector3 in = engraving->gemCanvasTransform->forward();
                const auto& spots = engraving->spawnedView()->definedGemSpots();
                ASSERT_GE(spots.size(), 3u);
                for (size_t a = 0; a < spots.size(); ++a) {
                    const Vector3 at = spots[a]->transform().position();
                    RaycastHit hit;
                    // The ray starts 0.03 in front of the spot and is 0.06 long, so it reaches
                    // 0.03 to either side. The mask limits it to the canvas layer, so the tooth
                    // itself cannot stop it.
                    ASSERT_TRUE(Physics::Raycast(at - in * 0.03f, in, hit, 0.06f, canvas)) << "spot " << a;
                    // Eight teeth show their canvases at the same time on one layer, so a hit
                    // alone is not enough: it must be on this tooth's own canvas.
                    EXPECT_EQ(&hit.collider->transform(), engraving->gemCanvasTransform.get())
                        << "spot " << a;
                    EXPECT_LE((hit.point - at).magnitude(), config->gemPerfectDistance) << "spot " << a;
                    // Starting after a compares each pair once; three spots give three pairs.
                    for (size_t b = a + 1; b < spots.size(); ++b)
                        EXPECT_GT((spots[b]->transform().position() - at).magnitude(), 2 * setGem)
                            << "spots " << a << " and " << b;
                }
            }
            // The old teeth must be gone before the next pattern is built, or their canvases could
            // catch its rays.
            Destroy(*root);
            harness.Step();
        }
    }
}

TEST_F(EngravingContentTest, EveryGemSkinIsAGemOfItsOwnIdOnTheGemsLayer) {
    const auto* skins = GameContent::assets().Find<SkinsConfig>("SkinsConfig");
    ASSERT_NE(skins, nullptr);
    ASSERT_FALSE(skins->gemsSkins.empty());
    for (size_t id = 0; id < skins->gemsSkins.size(); ++id) {
        ASSERT_NE(skins->gemsSkins[id], nullptr) << id;
        GameObject& gem = Instantiate(*skins->gemsSkins[id]);
        EXPECT_EQ(gem.layer, LayerMask::NameToLayer("Engraving")) << id;
        ASSERT_NE(gem.GetComponent<GemSkinView>(), nullptr) << id;
        // A skin's id must equal its place in the list, so inserting or reordering entries means
        // renumbering the templates as well.
        EXPECT_EQ(gem.GetComponent<GemSkinView>()->id, static_cast<int>(id));
        EXPECT_NE(gem.GetComponent<SphereCollider>(), nullptr) << id;
        const GemView* view = gem.GetComponent<GemView>();
        ASSERT_NE(view, nullptr) << id;
        EXPECT_NE(view->attachedView, nullptr) << id;
    }
}

}  // namespace
