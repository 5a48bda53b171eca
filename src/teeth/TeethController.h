#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "teeth/Tooth.h"

class Face;
class Teeth;
struct StageConfig;
struct TeethConfig;

// Builds the client's teeth for a stage and walks them through its cleaning stages, one issue kind at a time.
class TeethController : public Component {
public:
    static inline Event<> AllTeethFixed{"TeethController.AllTeethFixed"};
    static inline Event<ToothIssueDefinition, ToothIssueDefinition, int> CleaningStageChanged{
        "TeethController.CleaningStageChanged"};
    static inline Event<const std::vector<ToothIssueDefinition>&> DefinedLevelIssues{
        "TeethController.DefinedLevelIssues"};
    static inline Event<const std::vector<Tooth*>&> OnToothGenerate{"TeethController.OnToothGenerate"};

    void Inject(Container& container) override;
    void Awake() override;

    void OnFaceSpawned(Face* face, StageConfig* config);
    void OnStageStarted() {}
    void OnIssueFixed(Tooth* tooth, ToothIssueDefinition issue);
    void HandleSkipLevel();

    Teeth* spawnedTeeth() const { return _spawnedTeeth; }
    const std::vector<Ref<Tooth>>& teeth() const { return _teeth; }
    const std::vector<ToothIssueDefinition>& issuesOnLevel() const { return _issuesOnLevel; }
    ToothIssueDefinition previousCleaningStage() const { return _previousCleaningStage; }
    ToothIssueDefinition currentCleaningStage() const { return _currentCleaningStage; }

private:
    void DestroySpawnedTeeth();
    void SpawnRandomTeeth(int amount, ToothIssueDefinition issue, bool top, float distortion);
    void InitTeethIssue();
    void DefineStartingCleaningStage();
    void CheckAndChangeCleaningStage();
    bool SomeToothCarries(ToothIssueDefinition issue) const;
    // Marks every tooth that carries the issue ready to clean and returns how many there were.
    int MarkReadyToClean(ToothIssueDefinition issue);
    void EndSequence();
    // A tooth with nothing left to do is fixed inside its ReadyToClean, before its cleaning stage is
    // announced; such fixes wait between these two calls, so every stage opens before it closes.
    void HoldFixes();
    void ReleaseFixes();

    TeethConfig* _config = nullptr;
    Ref<Teeth> _spawnedTeeth;
    std::vector<Ref<Tooth>> _teeth;
    std::vector<int> _possibleToRandomiseTeeth;
    std::vector<ToothIssueDefinition> _issuesOnLevel;
    ToothIssueDefinition _previousCleaningStage = ToothIssueDefinition::None;
    ToothIssueDefinition _currentCleaningStage = ToothIssueDefinition::None;
    bool _holdingFixes = false;
    bool _heldFix = false;
    std::vector<Subscription> _subscriptions;
};
