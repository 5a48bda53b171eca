/*
 * Swaps the client's face for each spawned stage, keeps it hidden until the stage starts, and
 * prepares the next one ahead of time. A spawn request stores the stage, settles its client and
 * builds the face at once. While InjectMrg::isFirstGenFace is set, the request only schedules the
 * preparation, and the stage's start does the building. ReplaceFace announces a finished face
 * through FaceSpawned.
 */
#include "patient/FacesController.h"

#include "flow/StagesController.h"
#include "game/ClientConfig.h"
#include "game/InjectMrg.h"
#include "patient/ClientsInstaller.h"
#include "patient/FacesConfig.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "teeth/TeethController.h"

void FacesController::Inject(Container& container) {
    _allClients = container.Resolve<ClientList>();
    _config = container.Resolve<FacesConfig>();
}

void FacesController::Awake() {
    _subscriptions.push_back(StagesController::RequestStageSpawn.Subscribe(
        [this](int stageNumber, StageConfig* stage) { OnStageSpawnRequested(stageNumber, stage); }));
    _subscriptions.push_back(StagesController::StageStarted.Subscribe(
        [this](int stageNumber, StageConfig* stage) { OnStageStarted(stageNumber, stage); }));
    _subscriptions.push_back(StagesController::StageFinished.Subscribe(
        [this](int, bool, bool) { Invoke(prepareNextFaceDelay, [this] { PrepareUpcomingFace(); }); }));
    _subscriptions.push_back(TeethController::CleaningStageChanged.Subscribe(
        [this](ToothIssueDefinition current, ToothIssueDefinition previous, int count) {
            OnCleaningStageChanged(current, previous, count);
        }));
}

void FacesController::OnStageSpawnRequested(int stageNumber, StageConfig* stage) {
    // Stored before the null check, so after a request without a record ReplaceFace finds no
    // client instead of using the last stage's.
    _currentConfig = stage;
    tmpConfig = stage;
    if (stage == nullptr) {
        Log::Error("FacesController: spawn requested for stage " + std::to_string(stageNumber) +
                   " without a record");
        return;
    }
    if (stage->client == nullptr) {
        if (_allClients == nullptr || _allClients->empty()) {
            Log::Error("FacesController: stage " + stage->assetName +
                       " has no client and no roster to pick from");
        } else {
            const int index = Random::Range(0, static_cast<int>(_allClients->size()));
            // The draw is written into the stage record itself, so whoever reads the stage later
            // gets the same client, and spawning it again draws no other.
            stage->client = (*_allClients)[static_cast<size_t>(index)];
        }
    }
    if (InjectMrg::isFirstGenFace) {
        // The lambda holds the plain stage pointer, so the record must outlive the wait.
        Invoke(prepareFirstFaceDelay, [stage] { PrepareFace(stage); });
        return;
    }
    Log::Debug("-------------OnStageSpawnRequested ----------------ReplaceFace");
    ReplaceFace(stage->client);
}

void FacesController::OnStageStarted(int, StageConfig* stage) {
    if (InjectMrg::isFirstGenFace) {
        // Cleared at the first start, so later spawn requests build their face directly and later
        // starts only show it.
        InjectMrg::isFirstGenFace = false;
        ReplaceFace(stage != nullptr ? stage->client : nullptr);
    }
    if (_spawnedFace != nullptr) _spawnedFace->SetActive(true);
}

void FacesController::PrepareUpcomingFace() {
    // The upcoming stage is looked up when the delay has run out, not at the finish itself.
    PrepareFace(StagesController::UpcomingStage());
}

void FacesController::PrepareFace(const StageConfig* stage) {
    // A stage without a client gets one drawn at its spawn.
    if (stage == nullptr || stage->client == nullptr || stage->client->face == nullptr) return;
    if (stage->client->face->prepare) stage->client->face->prepare();
}

void FacesController::OnCleaningStageChanged(ToothIssueDefinition current, ToothIssueDefinition, int) {
    if (current != ToothIssueDefinition::ShapeChange || _currentFace == nullptr || _currentConfig == nullptr)
        return;
    // Replaces the stress given at the build: a stress of 0.8 with a modifier of 0.5 becomes 0.4.
    // It holds for the rest of this face's time, as other cleaning stages return above; the next
    // face starts from its stage's plain stress.
    _currentFace->SetUp(_currentConfig->sharpeningTeethStressModifier * _currentConfig->stress);
}

void FacesController::ReplaceFace(ClientConfig* client) {
    if (_spawnedFace != nullptr) {
        Destroy(*_spawnedFace);
        _spawnedFace = nullptr;
        // Cleared along with the object, so currentFace() gives null if one of the checks below
        // returns early.
        _currentFace = nullptr;
    }
    const ClientConfig* stageClient = _currentConfig != nullptr ? _currentConfig->client : nullptr;
    if (stageClient == nullptr || stageClient->face == nullptr) {
        Log::Error("FacesController: the current stage has no client face to show");
        return;
    }
    GameObject& spawned = Instantiate(*stageClient->face, &transform());
    _spawnedFace = &spawned;
    _currentFace = spawned.GetComponent<Face>();
    if (_currentFace == nullptr) {
        Log::Error("FacesController: face template " + stageClient->face->name + " has no Face on its root");
        _spawnedFace->SetActive(false);
        return;
    }
    _currentFace->SetUp(_currentConfig->stress);
    // Without a client the face keeps its template's materials.
    if (client != nullptr) {
        _currentFace->AdjustMaterialsToClient(client->primaryFaceMaterial, client->secondaryFaceMaterial);
    }
    _spawnedFace->SetActive(false);
    // Raised last, when currentFace() already gives the new face with its stress and materials
    // set, though it is still inactive. The early returns above raise nothing.
    FaceSpawned.Raise(_currentFace, _currentConfig);
}
