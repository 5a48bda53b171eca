/*
 * Builds the scene objects, event journal and gtest fixture that the teeth tests run on. MakeTooth
 * fills a tooth's view list by issue value, and RegisterTeethTemplate stores a builder that calls
 * it for the ids of a test. TeethRecorder turns the static teeth events into lines of text, so a
 * test can compare their order as well as their content. In TeethFixture a test sets its template
 * with UseTeeth, creates the controller and then calls Spawn, which raises the face event with the
 * fixture's face and stage.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/ClientConfig.h"
#include "game/StageConfig.h"
#include "patient/Face.h"
#include "patient/FacesController.h"
#include "platform/di/Container.h"
#include "platform/events/Subscription.h"
#include "platform/math/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"
#include "teeth/Teeth.h"
#include "teeth/TeethConfig.h"
#include "teeth/TeethController.h"
#include "teeth/Tooth.h"

using Issue = ToothIssueDefinition;

// Equals the number of entries in issuesOrder in TeethFixture::SetUp, and so the length of every
// issueObjects list that MakeTooth fills.
inline constexpr int issueCount = 10;

// A tooth object under `parent` with one plain child view per issue value ("view0".."view9"), except the
// entries listed in `emptyEntries`, which stay empty.
inline Tooth& MakeTooth(GameObject& parent, int id, const std::set<int>& emptyEntries = {}) {
    GameObject& object = parent.scene().CreateGameObject("tooth" + std::to_string(id), &parent.transform());
    Tooth& tooth = object.AddComponent<Tooth>();
    tooth.toothId = id;
    for (int k = 0; k < issueCount; ++k) {
        if (emptyEntries.contains(k)) {
            // The null keeps later views at their own index: with entry 4 empty, "view5" still
            // sits at index 5.
            tooth.issueObjects.push_back(nullptr);
            continue;
        }
        tooth.issueObjects.push_back(
            &parent.scene().CreateGameObject("view" + std::to_string(k), &object.transform()));
    }
    return tooth;
}

// Registers a teeth template: a Teeth root with its four quadrant groups (each at its own local pose) and one
// tooth per id in the group of its first digit.
inline const Template* RegisterTeethTemplate(const std::string& name, std::vector<int> ids) {
    // The ids are captured by value because the builder may run after this function has returned
    // and its parameter is gone.
    Resources::Register(name, [ids](GameObject& root) {
        Teeth& teeth = root.AddComponent<Teeth>();
        // Points at the four members in quadrant order, so that index 0 to 3 selects the group
        // both for naming and for placing teeth.
        Ref<Transform>* groups[] = {&teeth.topRight, &teeth.topLeft, &teeth.botLeft, &teeth.botRight};
        const char* names[] = {"topRight", "topLeft", "botLeft", "botRight"};
        for (int g = 0; g < 4; ++g) {
            GameObject& group = root.scene().CreateGameObject(names[g], &root.transform());
            // Every group gets a different pose, so a swapped or reset group shows up in a test.
            // Index 2, for example, sits at (0.3, -0.05, 0) and is turned 20 degrees about y.
            group.transform().SetLocalPosition({0.1f * (g + 1), g < 2 ? 0.05f : -0.05f, 0});
            group.transform().SetLocalEulerAngles({0, 10.0f * g, 0});
            *groups[g] = &group.transform();
        }
        for (int id : ids) {
            // Id 23 gives 23 / 10 = 2, then index 1, which is topLeft. The clamp keeps the index
            // inside the array: ids below 10 go to the first group and ids of 50 or more to the
            // last.
            const int quadrant = std::clamp(id / 10, 1, 4) - 1;
            Tooth& tooth = MakeTooth((*groups[quadrant])->gameObject(), id);
            // Teeth are spread by the last digit, so id 23 lies at x = 0.03 within its group.
            tooth.transform().SetLocalPosition({0.01f * (id % 10), 0, 0});
        }
    });
    return Resources::Load(name);
}

// Writes the teeth events to one ordered journal: "ready 11 Plaque", "issue 11 Plaque", "tooth 11",
// "defined Plaque,Decay", "generate 4", "stage Plaque None 3", "all".
class TeethRecorder {
public:
    // The handlers capture this, so a recorder has to stay at one address while it is subscribed;
    // do not copy or move it.
    TeethRecorder() {
        _subscriptions.push_back(Tooth::ReadyToClean.Subscribe([this](Tooth* tooth, Issue issue) {
            journal.push_back("ready " + std::to_string(tooth->toothId) + " " + std::string(EnumName(issue)));
        }));
        _subscriptions.push_back(Tooth::IssueFixed.Subscribe([this](Tooth* tooth, Issue issue) {
            journal.push_back("issue " + std::to_string(tooth->toothId) + " " + std::string(EnumName(issue)));
        }));
        _subscriptions.push_back(Tooth::ToothFixed.Subscribe(
            [this](Tooth* tooth) { journal.push_back("tooth " + std::to_string(tooth->toothId)); }));
        _subscriptions.push_back(
            TeethController::DefinedLevelIssues.Subscribe([this](const std::vector<Issue>& list) {
                std::string text = "defined ";
                // The comma goes before every entry but the first, and an empty list leaves just
                // "defined " with its trailing space.
                for (size_t i = 0; i < list.size(); ++i)
                    text += (i > 0 ? "," : "") + std::string(EnumName(list[i]));
                journal.push_back(text);
            }));
        _subscriptions.push_back(
            TeethController::OnToothGenerate.Subscribe([this](const std::vector<Tooth*>& teeth) {
                journal.push_back("generate " + std::to_string(teeth.size()));
            }));
        _subscriptions.push_back(
            TeethController::CleaningStageChanged.Subscribe([this](Issue current, Issue previous, int count) {
                journal.push_back("stage " + std::string(EnumName(current)) + " " +
                                  std::string(EnumName(previous)) + " " + std::to_string(count));
            }));
        _subscriptions.push_back(
            TeethController::AllTeethFixed.Subscribe([this] { journal.push_back("all"); }));
    }

    // The journal since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        // Swapping with an empty vector hands over the entries and clears the journal in one step,
        // so the next call returns newer entries only.
        taken.swap(journal);
        return taken;
    }

    std::vector<std::string> journal;

private:
    // Declared after the journal, so it is destroyed before the journal that the handlers write
    // to.
    std::vector<Subscription> _subscriptions;
};

// A scene with a teeth controller injected with `config`, a face with two pivots and a stage whose client
// uses the template the test registers.
class TeethFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The order here matches the view indices the tests expect: Plaque is entry 1, Caries
        // entry 2, and so on up to SuckWater at 9.
        config.issuesOrder = {Issue::None,        Issue::Plaque,   Issue::Caries,     Issue::Decay,
                              Issue::GoldenGrill, Issue::Braces,   Issue::Engravings, Issue::ShapeChange,
                              Issue::Destruction, Issue::SuckWater};
        stage.assetName = "stage";
        stage.client = &client;
        container.BindInstance<TeethConfig>(&config);
        // The container is attached in SetUp, before a test can call CreateController, so the
        // config binding is already in place when the controller is built.
        scene.SetContainer(&container);
        GameObject& faceObject = scene.CreateGameObject("face");
        face = &faceObject.AddComponent<Face>();
        face->topTeethPivot = &scene.CreateGameObject("topPivot", &faceObject.transform()).transform();
        face->botTeethPivot = &scene.CreateGameObject("botPivot", &faceObject.transform()).transform();
        face->botTeethPivot->SetLocalPosition({0, -0.3f, 0});
    }

    // Not called by SetUp, which lets a test change config or call UseTeeth first. The scope stays
    // open until the function returns, so it covers the whole creation.
    TeethController& CreateController() {
        ConstructionScope construction(scene);
        return scene.CreateGameObject("TeethController").AddComponent<TeethController>();
    }

    void UseTeeth(std::vector<int> ids) {
        // The counter and the test name keep template names apart, within a test and between
        // tests. The first call gives "teeth1_" plus the test name, the second "teeth2_" plus the
        // same.
        client.teethTemplate =
            RegisterTeethTemplate("teeth" + std::to_string(++_templates) + "_" +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                                  std::move(ids));
    }

    // Raises the static event directly, so no FacesController object is needed. Call UseTeeth
    // before this, since the template is reached through the stage's client.
    void Spawn() { FacesController::FaceSpawned.Raise(face, &stage); }

    // Returns null when the controller has no tooth with that id, so check the result before using
    // it where the id may be absent.
    Tooth* ToothById(const TeethController& controller, int id) const {
        for (Tooth* tooth : controller.teeth()) {
            if (tooth->toothId == id) return tooth;
        }
        return nullptr;
    }

    // Ids of the participating teeth that carry `issue`, in set order.
    static std::vector<int> IdsCarrying(const TeethController& controller, Issue issue) {
        std::vector<int> ids;
        for (Tooth* tooth : controller.teeth()) {
            if (tooth->CheckIfAffectedByIssue(issue)) ids.push_back(tooth->toothId);
        }
        return ids;
    }

    TeethConfig config;
    ClientConfig client;
    StageConfig stage;
    Container container;

    // After the records and the container, so the scene goes first.
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    Face* face = nullptr;
    // Declared after the harness, so it is destroyed before the scene is torn down.
    TeethRecorder recorder;

private:
    int _templates = 0;
};
