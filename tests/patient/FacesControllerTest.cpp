/*
 * Drives FacesController through the static events of the stage flow and checks which face it
 * spawns, when it shows it and when it prepares one ahead. A stage request picks the client and
 * normally builds the face, which stays inactive until the stage starts; the first face of a run
 * is built only at the start. InjectMrg::isFirstGenFace tells the two paths apart, so tests about
 * later faces clear it before they send a request. The fixture records each FaceSpawned event, and
 * the tests read the results from that record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "flow/ContinueButton.h"
#include "flow/StagesInstaller.h"
#include "patient/ClientsFixture.h"
#include "patient/FacesController.h"
#include "patient/StressController.h"
#include "platform/events/Subscription.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/prefs/Prefs.h"
#include "teeth/TeethController.h"

namespace {

// Compared with the whole log text, so it has to match the controller's message to the last dash.
constexpr const char* replaceLine = "-------------OnStageSpawnRequested ----------------ReplaceFace";

// Starts each test with three clients, a, b and c, whose order gives the indexes used in the
// counts below.
class FacesControllerTest : public ClientsFixture {
protected:
    // A snapshot taken inside the event handler. The active flag and the jaw range can change
    // right after the event, so reading them later from the face would not show what listeners
    // saw.
    struct Spawn {
        Face* face;
        StageConfig* stage;
        bool activeWhenRaised;
        float jawRange;
    };

    FacesControllerTest() {
        for (const char* name : {"a", "b", "c"}) clients.push_back(&AddClient(name));
        _subscriptions.push_back(
            FacesController::FaceSpawned.Subscribe([this](Face* face, StageConfig* stage) {
                spawns.push_back(
                    {face, stage, face->gameObject().activeSelf(), face->jawStressMover->maxStressLevel()});
            }));
    }

    static void Request(int number, StageConfig& stage) {
        StagesController::RequestStageSpawn.Raise(number, &stage);
    }
    static void Start(int number, StageConfig& stage) {
        StagesController::StageStarted.Raise(number, &stage);
    }

    // Each client's face counts, at its index, the times what its builds share is made.
    std::vector<int>& CountPreparedFaces() {
        // Sized by the clients present now, so a client added after this call is not counted. The
        // member is returned by reference, which lets a test that keeps the result see later
        // counts without calling again.
        prepared.assign(clients.size(), 0);
        for (size_t i = 0; i < clients.size(); ++i) {
            const Template& face = *clients[i]->face;
            // Keeps the template's own name and build and adds a hook that runs when the shared
            // parts are made, so preparing a face is counted apart from spawning it.
            Resources::Register(face.name, face.build, [this, i] { ++prepared[i]; });
        }
        return prepared;
    }

    // Counts the faces that are there to stay: one already marked for destruction may still hang
    // under the controller and is left out.
    int FacesUnder(const FacesController& controller) const {
        int count = 0;
        for (Transform* child : controller.transform().children()) {
            if (!child->gameObject().destroyRequested() && child->gameObject().GetComponent<Face>()) ++count;
        }
        return count;
    }

    std::vector<ClientConfig*> clients;
    std::vector<Spawn> spawns;
    std::vector<int> prepared;
    LogCapture capture;

private:
    // Held as long as the fixture, because the handler writes into its members.
    std::vector<Subscription> _subscriptions;
};

TEST_F(FacesControllerTest, TheFirstFaceOfARunComesAtTheStageStartAndLaterOnesAtTheRequest) {
    FacesController& controller = Create<FacesController>("FacesController");
    StageConfig& first = AddStage(clients[0], 0.5f);
    StageConfig& second = AddStage(clients[1], 0.8f);

    // With the first-face flag still set, the request alone must leave no face, no event and no
    // log line.
    Request(0, first);
    EXPECT_TRUE(spawns.empty());
    EXPECT_EQ(controller.currentFace(), nullptr);
    EXPECT_FALSE(capture.Contains(replaceLine));
    Start(0, first);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_FALSE(InjectMrg::isFirstGenFace);
    EXPECT_EQ(spawns[0].stage, &first);
    EXPECT_EQ(spawns[0].face, controller.currentFace());
    EXPECT_EQ(spawns[0].face->gameObject().name, "face_a");
    // Listeners get the face before it is shown. Here the start event both builds and activates
    // it, so it is active once Start returns.
    EXPECT_FALSE(spawns[0].activeWhenRaised);
    EXPECT_FLOAT_EQ(spawns[0].jawRange, 0.5f);
    EXPECT_TRUE(controller.currentFace()->gameObject().activeSelf());

    harness.Step();
    Request(1, second);
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(spawns[1].stage, &second);
    EXPECT_EQ(spawns[1].face->gameObject().name, "face_b");
    EXPECT_FALSE(spawns[1].activeWhenRaised);
    EXPECT_FLOAT_EQ(spawns[1].jawRange, 0.8f);
    // A later face is built at the request but waits inactive for its own start, which shows it
    // without a second spawn.
    EXPECT_FALSE(controller.currentFace()->gameObject().activeSelf());
    const auto& lines = capture.lines();
    // Two faces have spawned by now but the line was logged once, so it does not come with each
    // face.
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const LogLine& l) { return l.level == LogLevel::Debug && l.text == replaceLine; }),
        1);
    Start(1, second);
    EXPECT_EQ(spawns.size(), 2u);
    EXPECT_TRUE(controller.currentFace()->gameObject().activeSelf());
    harness.Step();
    EXPECT_EQ(FacesUnder(controller), 1);
    EXPECT_EQ(scene.Find("face_a"), nullptr);
}

TEST_F(FacesControllerTest, AStageWithoutClientGetsARandomOneWrittenIntoItsRecordAndKeepsIt) {
    // Clears the first-face flag so that the request itself spawns the face.
    InjectMrg::isFirstGenFace = false;
    Create<FacesController>("FacesController");
    StageConfig& stage = AddStage(nullptr);
    ClientConfig* seenByLaterHandler = nullptr;
    // Subscribed after the controller, this handler sees the record as the controller left it: the
    // drawn client must be written during the event, not after it.
    Subscription later = StagesController::RequestStageSpawn.Subscribe(
        [&](int, StageConfig* requested) { seenByLaterHandler = requested->client; });

    // Predicts the draw, then puts the generator's state back so that the controller draws the
    // same number. A further random call in the controller ahead of its own draw would break the
    // match.
    const Random::State before = Random::state();
    const int expected = Random::Range(0, static_cast<int>(roster.size()));
    Random::state(before);
    Request(0, stage);
    ASSERT_EQ(stage.client, roster[static_cast<size_t>(expected)]);
    EXPECT_EQ(seenByLaterHandler, stage.client);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].face->gameObject().name, stage.client->face->name);

    ClientConfig* kept = stage.client;
    // The client written by the first request must now be used as if it had been configured; a
    // fresh draw each time would hardly give the same one five times in a row.
    for (int again = 0; again < 5; ++again) {
        harness.Step();
        Request(0, stage);
        EXPECT_EQ(stage.client, kept);
        EXPECT_EQ(spawns.back().face->gameObject().name, kept->face->name);
    }
}

TEST_F(FacesControllerTest, TheFaceWearsTheClientsMaterialsOnlyWhenTheClientHasBoth) {
    InjectMrg::isFirstGenFace = false;
    struct Case {
        bool primary;
        bool secondary;
        std::vector<Material*> slots;
    };
    // With both materials the renderer ends up with three slots, the secondary one before the
    // primary one. With just one of them the template's two slots stay as they are, so a client is
    // never half dressed.
    const Case cases[] = {
        {true, true, {&insideMaterial, &secondaryMaterial, &primaryMaterial}},
        {true, false, {&insideMaterial, &templateSkinMaterial}},
        {false, true, {&insideMaterial, &templateSkinMaterial}},
    };
    Create<FacesController>("FacesController");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.primary) + std::to_string(c.secondary));
        ClientConfig& client = AddClient("dressed");
        client.primaryFaceMaterial = c.primary ? &primaryMaterial : nullptr;
        client.secondaryFaceMaterial = c.secondary ? &secondaryMaterial : nullptr;
        Request(0, AddStage(&client));
        // The argument includes inactive objects, which is needed because a requested face is not
        // active before its stage starts.
        auto* skin = spawns.back().face->GetComponentInChildren<SkinnedMeshRenderer>(true);
        EXPECT_EQ(skin->sharedMaterials(), c.slots);
        harness.Step();
    }
}

TEST_F(FacesControllerTest, SharpeningNarrowsTheJawRangeUntilTheNextFace) {
    InjectMrg::isFirstGenFace = false;
    FacesController& controller = Create<FacesController>("FacesController");
    StageConfig& stage = AddStage(clients[0], 1);
    Request(0, stage);
    Start(0, stage);
    JawStressMover& jaw = *controller.currentFace()->jawStressMover;
    EXPECT_FLOAT_EQ(jaw.maxStressLevel(), 1);

    // Plaque leaves the range alone, ShapeChange cuts it to 0.3, and moving on to Caries does not
    // give it back. Only the next face starts again from its stage's stress.
    TeethController::CleaningStageChanged.Raise(ToothIssueDefinition::Plaque, ToothIssueDefinition::None, 4);
    EXPECT_FLOAT_EQ(jaw.maxStressLevel(), 1);
    TeethController::CleaningStageChanged.Raise(ToothIssueDefinition::ShapeChange,
                                                ToothIssueDefinition::Plaque, 4);
    EXPECT_FLOAT_EQ(jaw.maxStressLevel(), 0.3f);
    StressController::LevelChanged.Raise(1);
    float largest = 0;
    for (int frame = 0; frame < 240; ++frame) {
        harness.Step();
        const Vector3 angles = jaw.transform().localEulerAngles();
        // Each angle is divided by its axis limit, 4 or 3 degrees, so both read as a share of the
        // full turn: 1.2 degrees of pitch is 0.3. DeltaAngle turns an angle such as 359 into -1
        // first.
        largest = std::max({largest, std::abs(Mathf::DeltaAngle(0, angles.x)) / 4,
                            std::abs(Mathf::DeltaAngle(0, angles.y)) / 3});
    }
    EXPECT_FLOAT_EQ(jaw.currentStressLevel(), 0.3f);
    // Without a lower bound a jaw that never moved would pass the check below.
    EXPECT_GT(largest, 0.05f);
    EXPECT_LE(largest, 0.3f + 1e-4f);
    TeethController::CleaningStageChanged.Raise(ToothIssueDefinition::Caries,
                                                ToothIssueDefinition::ShapeChange, 4);
    EXPECT_FLOAT_EQ(jaw.maxStressLevel(), 0.3f);

    Request(1, AddStage(clients[1], 1));
    EXPECT_FLOAT_EQ(controller.currentFace()->jawStressMover->maxStressLevel(), 1);
}

TEST_F(FacesControllerTest, WhileTheFinishedWindowShowsTheFaceOfTheNextStagesClientIsMadeReady) {
    InjectMrg::isFirstGenFace = false;
    const std::vector<int>& prepared = CountPreparedFaces();
    AddStage(clients[0]);
    AddStage(clients[1]);
    AddStage(clients[2]);
    container.BindInstance<StageList>(&stages);
    // Pins the run to the first stage, so that the next client is the one at index 1.
    Prefs::SetInt("Stage", 0);
    Create<FacesController>("FacesController");
    Create<StagesController>("StagesController");
    harness.Step();
    ASSERT_EQ(StagesController::_currentStageId, 0);

    TeethController::AllTeethFixed.Raise();
    // The two steps bracket the delay: 0.1 seconds before it nothing is ready, and 0.1 seconds
    // after it only the next stage's client is.
    harness.StepSeconds(FacesController::prepareNextFaceDelay - 0.1f);
    EXPECT_EQ(prepared, (std::vector<int>{0, 0, 0})) << "made ready in the frames of the finish";
    harness.StepSeconds(0.2f);
    EXPECT_EQ(prepared, (std::vector<int>{0, 1, 0}));

    // The stage after it is the list's last entry, which a released game never plays: it is drawn, so no
    // face is made ready for it.
    ContinueButton::RequestNextStage.Raise();
    TeethController::AllTeethFixed.Raise();
    harness.StepSeconds(FacesController::prepareNextFaceDelay + 0.1f);
    EXPECT_EQ(prepared, (std::vector<int>{0, 1, 0}));
}

TEST_F(FacesControllerTest, TheFirstFaceOfARunIsMadeReadyWhileTheMenuShowsAndBuiltAtTheStart) {
    const std::vector<int>& prepared = CountPreparedFaces();
    Create<FacesController>("FacesController");
    StageConfig& first = AddStage(clients[2]);
    Request(0, first);
    EXPECT_EQ(prepared, (std::vector<int>{0, 0, 0})) << "made ready in the request's own frame";
    // Waiting out the delay prepares the shared parts of client c but spawns nothing; the face
    // itself still comes with the start event.
    harness.StepSeconds(FacesController::prepareFirstFaceDelay + 0.05f);
    EXPECT_EQ(prepared, (std::vector<int>{0, 0, 1}));
    EXPECT_TRUE(spawns.empty());
    Start(0, first);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].face->gameObject().name, "face_c");
}

}  // namespace
