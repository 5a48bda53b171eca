/*
 * Builds a teeth set when a face spawns, gives its teeth authored and then random issues, and
 * announces the kinds present. From there a small state machine runs: the teeth carrying the
 * current kind are marked ready, the stage is announced, and each IssueFixed prompts a check
 * whether to move on along issuesOrder. When the order wraps round to None, the sequence ends with
 * AllTeethFixed. Listeners rely on the announcement order: level issues first, then stage changes.
 */
#include "teeth/TeethController.h"

#include <algorithm>

#include "debug/SkipLevelButtonDebug.h"
#include "flow/StagesController.h"
#include "game/ClientConfig.h"
#include "game/StageConfig.h"
#include "monetization/SkipLevelButton.h"
#include "patient/Face.h"
#include "patient/FacesController.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Transform.h"
#include "teeth/Teeth.h"
#include "teeth/TeethConfig.h"

namespace {

// Picks that land on the wrong jaw this many times in a row give up the rest of a random placement.
constexpr int maxDrawsPerPick = 19;

// Jaws are told apart by id alone: 28 counts as top, 31 as bottom.
bool IsTopJaw(int toothId) {
    return toothId < 30;
}

template <class T>
bool Contains(const std::vector<T>& values, const T& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

void TeethController::Inject(Container& container) {
    _config = container.Resolve<TeethConfig>();
}

void TeethController::Awake() {
    if (_config == nullptr) Log::Error("TeethController: no TeethConfig bound; no teeth will be built");
    _subscriptions.push_back(FacesController::FaceSpawned.Subscribe(
        [this](Face* face, StageConfig* config) { OnFaceSpawned(face, config); }));
    _subscriptions.push_back(
        StagesController::StageStarted.Subscribe([this](int, StageConfig*) { OnStageStarted(); }));
    _subscriptions.push_back(Tooth::IssueFixed.Subscribe(
        [this](Tooth* tooth, ToothIssueDefinition issue) { OnIssueFixed(tooth, issue); }));
    _subscriptions.push_back(SkipLevelButton::SkipLevelRequested.Subscribe([this] { HandleSkipLevel(); }));
    _subscriptions.push_back(
        SkipLevelButtonDebug::SkipLevelRequested.Subscribe([this] { HandleSkipLevel(); }));
}

void TeethController::DestroySpawnedTeeth() {
    if (_spawnedTeeth == nullptr) return;
    Transform& root = _spawnedTeeth->transform();
    // The groups hang from the face's pivots by now; destroying the root alone would leave them in a face
    // that stays.
    for (Transform* group :
         {_spawnedTeeth->topRight, _spawnedTeeth->topLeft, _spawnedTeeth->botLeft, _spawnedTeeth->botRight}) {
        // A group that was never attached still hangs from the root and goes with it, so only the
        // moved ones are destroyed here.
        if (group != nullptr && !group->IsChildOf(root)) Destroy(group->gameObject());
    }
    Destroy(root.gameObject());
    _spawnedTeeth = nullptr;
}

void TeethController::OnFaceSpawned(Face* face, StageConfig* config) {
    // Clearing comes before the checks, so a spawn that fails them leaves no teeth or issues of
    // the previous stage behind.
    DestroySpawnedTeeth();
    _teeth.clear();
    _possibleToRandomiseTeeth.clear();
    _issuesOnLevel.clear();

    if (_config == nullptr) {
        Log::Error("TeethController: no TeethConfig bound; no teeth built");
        return;
    }
    if (face == nullptr || config == nullptr) {
        Log::Error("TeethController: FaceSpawned without a face or a stage; no teeth built");
        return;
    }
    if (config->client == nullptr || config->client->teethTemplate == nullptr) {
        Log::Error("TeethController: stage " + config->assetName +
                   " has no client with a teethTemplate; no teeth built");
        return;
    }
    if (_config->issuesOrder.empty() || _config->issuesOrder.front() != ToothIssueDefinition::None) {
        Log::Error("TeethController: TeethConfig.issuesOrder must begin with None");
    }
    const float d = config->teethDistortion;
    const TeethConfig& teethConfig = *_config;

    GameObject& spawned = Instantiate(*config->client->teethTemplate);
    spawned.transform().SetPositionAndRotation(transform().position(), transform().rotation());
    _spawnedTeeth = spawned.GetComponent<Teeth>();
    if (_spawnedTeeth == nullptr) {
        Log::Error("TeethController: the teeth template " + config->client->teethTemplate->name +
                   " has no Teeth component on its root");
        Destroy(spawned);
        return;
    }

    for (Tooth* tooth : spawned.GetComponentsInChildren<Tooth>()) {
        if (Contains(teethConfig.gldDisabledTeeth, tooth->toothId)) {
            // A disabled tooth gets its look but stays out of _teeth, so it receives no issue and
            // no cleaning stage waits for it.
            tooth->SetUp(teethConfig, d);
        } else {
            _teeth.push_back(tooth);
        }
    }
    for (Tooth* tooth : _teeth) _possibleToRandomiseTeeth.push_back(tooth->toothId);

    // Walking the kinds outside and the entries inside adds issues in cleaning order, whatever
    // order the stage lists them in. With Plaque before Decay in issuesOrder, a tooth authored
    // with Decay first still gets Plaque first. A kind absent from issuesOrder is not added.
    for (ToothIssueDefinition kind : teethConfig.issuesOrder) {
        for (const ToothIssue& entry : config->teethIssues) {
            if (entry.issue != kind) continue;
            auto tooth =
                std::find_if(_teeth.begin(), _teeth.end(), [&](Tooth* t) { return t->toothId == entry.id; });
            if (tooth == _teeth.end()) continue;
            (*tooth)->SetUp(teethConfig, d);
            (*tooth)->AddIssue(entry.issue, entry.args);
            // An authored tooth leaves the random pool. A second entry for the same tooth no
            // longer finds its id there, hence the check.
            auto id = std::find(_possibleToRandomiseTeeth.begin(), _possibleToRandomiseTeeth.end(), entry.id);
            if (id != _possibleToRandomiseTeeth.end()) _possibleToRandomiseTeeth.erase(id);
        }
    }

    struct RandomIssues {
        int min;
        int max;
        ToothIssueDefinition issue;
        bool top;
    };
    const RandomIssues randomIssues[] = {
        {config->topPlagueMin, config->topPlagueMax, ToothIssueDefinition::Plaque, true},
        {config->topCariesMin, config->topCariesMax, ToothIssueDefinition::Caries, true},
        {config->topDecayedMin, config->topDecayedMax, ToothIssueDefinition::Decay, true},
        {config->topGoldenGrillsMin, config->topGoldenGrillsdMax, ToothIssueDefinition::GoldenGrill, true},
        {config->botPlagueMin, config->botPlagueMax, ToothIssueDefinition::Plaque, false},
        {config->botCariesMin, config->botCariesMax, ToothIssueDefinition::Caries, false},
        {config->botDecayedMin, config->botDecayedMax, ToothIssueDefinition::Decay, false},
        {config->botGoldenGrillsMin, config->botGoldenGrillsdMax, ToothIssueDefinition::GoldenGrill, false},
    };
    // The rows draw from one shared pool, so earlier rows choose first and a tooth gets at most
    // one random issue.
    for (const RandomIssues& random : randomIssues) {
        const int count = Random::Range(random.min, random.max);
        SpawnRandomTeeth(count, random.issue, random.top, d);
    }

    // Teeth still in the pool got no issue and so have not been set up yet; the others were set up
    // when theirs was added.
    for (Tooth* tooth : _teeth) {
        if (Contains(_possibleToRandomiseTeeth, tooth->toothId)) tooth->SetUp(teethConfig, d);
    }

    // Starts at 1 to pass over the leading None. The result keeps cleaning order and leaves out
    // kinds no tooth carries, so a task slot's order can index it directly.
    for (size_t i = 1; i < teethConfig.issuesOrder.size(); ++i) {
        if (SomeToothCarries(teethConfig.issuesOrder[i]))
            _issuesOnLevel.push_back(teethConfig.issuesOrder[i]);
    }
    for (Tooth* tooth : _teeth) tooth->WarmUp();
    // Has to precede InitTeethIssue, whose first stage announcement the task slots compare with
    // the kinds they learn here.
    DefinedLevelIssues.Raise(_issuesOnLevel);
    _spawnedTeeth->SetUp(*face);
    _possibleToRandomiseTeeth.clear();
    InitTeethIssue();
}

// Draws from the whole pool and rejects teeth of the wrong jaw, so amount is an upper limit. With
// one fitting tooth among ten, 19 even draws all miss about 14% of the time, and the placement
// stops there.
void TeethController::SpawnRandomTeeth(int amount, ToothIssueDefinition issue, bool top, float distortion) {
    if (amount <= 0 || _possibleToRandomiseTeeth.empty()) return;
    int placed = 0;
    while (placed < amount && !_possibleToRandomiseTeeth.empty()) {
        int accepted = -1;
        for (int draw = 0; draw < maxDrawsPerPick; ++draw) {
            const int index = Random::Range(0, static_cast<int>(_possibleToRandomiseTeeth.size()));
            if (IsTopJaw(_possibleToRandomiseTeeth[static_cast<size_t>(index)]) == top) {
                accepted = index;
                break;
            }
        }
        if (accepted < 0) return;
        const int id = _possibleToRandomiseTeeth[static_cast<size_t>(accepted)];
        auto tooth = std::find_if(_teeth.begin(), _teeth.end(), [id](Tooth* t) { return t->toothId == id; });
        if (tooth != _teeth.end()) {
            (*tooth)->SetUp(*_config, distortion);
            (*tooth)->AddIssue(issue, "");
        }
        // Taking the tooth out keeps it from being picked again and shrinks the pool, so the loop
        // ends even when amount exceeds the teeth available.
        _possibleToRandomiseTeeth.erase(_possibleToRandomiseTeeth.begin() + accepted);
        ++placed;
    }
}

bool TeethController::SomeToothCarries(ToothIssueDefinition issue) const {
    return std::any_of(_teeth.begin(), _teeth.end(),
                       [issue](Tooth* t) { return t->CheckIfAffectedByIssue(issue); });
}

int TeethController::MarkReadyToClean(ToothIssueDefinition issue) {
    int count = 0;
    // Copied: a treatment answering ReadyToClean must not invalidate the walk.
    const std::vector<Ref<Tooth>> teeth = _teeth;
    for (Tooth* tooth : teeth) {
        if (!tooth->CheckIfAffectedByIssue(issue)) continue;
        tooth->MarkIssueAsReadyToClean(issue);
        ++count;
    }
    return count;
}

void TeethController::DefineStartingCleaningStage() {
    _previousCleaningStage = ToothIssueDefinition::None;
    _currentCleaningStage = ToothIssueDefinition::None;
    const auto& order = _config->issuesOrder;
    for (size_t i = 1; i < order.size(); ++i) {
        if (SomeToothCarries(order[i])) {
            _currentCleaningStage = order[i];
            break;
        }
    }
}

// Opens the first stage. Fixes are held from before the marking until after the announcement,
// because marking can itself raise IssueFixed. The previous kind is still None in this
// announcement, which is how listeners recognise a new sequence.
void TeethController::InitTeethIssue() {
    DefineStartingCleaningStage();
    HoldFixes();
    const int count = MarkReadyToClean(_currentCleaningStage);
    const std::vector<Tooth*> teeth(_teeth.begin(), _teeth.end());
    OnToothGenerate.Raise(teeth);
    CleaningStageChanged.Raise(_currentCleaningStage, _previousCleaningStage, count);
    _previousCleaningStage = _currentCleaningStage;
    ReleaseFixes();
}

void TeethController::OnIssueFixed(Tooth*, ToothIssueDefinition) {
    if (_holdingFixes) {
        // One flag is enough for several fixes, since the later check looks at all the teeth
        // afresh.
        _heldFix = true;
        return;
    }
    CheckAndChangeCleaningStage();
}

void TeethController::HoldFixes() {
    _holdingFixes = true;
    _heldFix = false;
}

void TeethController::ReleaseFixes() {
    _holdingFixes = false;
    if (!_heldFix) return;
    // Cleared before the check, which may open another stage and hold fixes again.
    _heldFix = false;
    CheckAndChangeCleaningStage();
}

// Stays on the current kind while a ready tooth still carries it, otherwise steps to the next kind
// that is carried. With the order None, Plaque, Caries, Decay and no caries present, the last
// plaque fix passes over Caries and announces Decay with Plaque as previous.
void TeethController::CheckAndChangeCleaningStage() {
    if (_config == nullptr) return;
    const auto& order = _config->issuesOrder;
    // Each pass moves one step along the order, so once round it without a carried kind means none is
    // left; that also ends an order without None, which would otherwise go round forever.
    for (size_t pass = 0; pass <= order.size(); ++pass) {
        const bool ongoing = std::any_of(_teeth.begin(), _teeth.end(), [this](Tooth* t) {
            return t->IsReadyToClean() && t->CheckIfAffectedByIssue(_currentCleaningStage);
        });
        if (ongoing) return;

        auto found = std::find(order.begin(), order.end(), _currentCleaningStage);
        if (found != order.end()) {
            const size_t k = static_cast<size_t>(found - order.begin());
            // The modulo brings the last entry back to entry 0: in an order of four, index 3 leads
            // to 0, the None that ends the walk.
            _currentCleaningStage = order[(k + 1) % order.size()];
            if (_currentCleaningStage == ToothIssueDefinition::None) break;
        } else if (_currentCleaningStage == ToothIssueDefinition::None) {
            break;
        }

        HoldFixes();
        const int count = MarkReadyToClean(_currentCleaningStage);
        if (count > 0) {
            CleaningStageChanged.Raise(_currentCleaningStage, _previousCleaningStage, count);
            // Updated only after an announcement, so kinds passed over are never reported as
            // previous.
            _previousCleaningStage = _currentCleaningStage;
            // If every tooth of this stage was fixed while being marked, this calls the check
            // again from inside and advances further; the return then keeps the outer loop from
            // continuing with a stage already moved on.
            ReleaseFixes();
            return;
        }
        // No tooth was made ready, so none can have been fixed.
        _holdingFixes = false;
    }
    EndSequence();
}

// The announcement still carries the last kind as previous, which lets the task row tick its final
// slot before AllTeethFixed is raised.
void TeethController::EndSequence() {
    _currentCleaningStage = ToothIssueDefinition::None;
    CleaningStageChanged.Raise(_currentCleaningStage, _previousCleaningStage, 0);
    AllTeethFixed.Raise();
    _previousCleaningStage = _currentCleaningStage;
}

// Announces None with a count of 0, as the normal end does, but does not raise AllTeethFixed.
void TeethController::HandleSkipLevel() {
    _currentCleaningStage = ToothIssueDefinition::None;
    CleaningStageChanged.Raise(ToothIssueDefinition::None, _previousCleaningStage, 0);
}
