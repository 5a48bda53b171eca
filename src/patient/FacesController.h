#pragma once

#include <vector>

#include "game/StageConfig.h"
#include "game/ToothIssueDefinition.h"
#include "patient/Face.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

struct FacesConfig;
class GameObject;

// Puts the client's face in the chair at the start of each stage.
class FacesController : public Component {
public:
    static inline Event<Face*, StageConfig*> FaceSpawned{"FacesController.FaceSpawned"};

    void Inject(Container& container) override;
    void Awake() override;

    void OnStageSpawnRequested(int stageNumber, StageConfig* stage);
    void OnStageStarted(int stageNumber, StageConfig* stage);
    void OnCleaningStageChanged(ToothIssueDefinition current, ToothIssueDefinition previous, int teethCount);
    // Builds the current stage's client's face, hidden, dressed in `client`'s materials.
    void ReplaceFace(ClientConfig* client);

    Face* currentFace() const { return _currentFace; }

    // After a stage ends, the wait before the next stage's client's face is made ready: the frame of the
    // finish has enough to do, the finished window's frames do not.
    static constexpr float prepareNextFaceDelay = 1.0f;
    // The first face of a run waits for the stage's start; what it shares is made while the menu shows,
    // after the frame of the request, which is the run's first.
    static constexpr float prepareFirstFaceDelay = 0.1f;

private:
    // Makes what the face of the client the next stage names shares, so that the spawn frame need not.
    void PrepareUpcomingFace();
    static void PrepareFace(const StageConfig* stage);

    std::vector<ClientConfig*>* _allClients = nullptr;
    FacesConfig* _config = nullptr;
    Ref<GameObject> _spawnedFace;
    Ref<Face> _currentFace;
    StageConfig* _currentConfig = nullptr;

public:
    StageConfig* tmpConfig = nullptr;

private:
    std::vector<Subscription> _subscriptions;
};
