/*
 * Turns the treatments' events into gold and keeps two totals: the balance, which is stored under
 * one key, and the gold of the current stage. Treatment income goes through AddGold, which raises
 * both totals, while purchases lower the balance alone. When a stage finishes, the studio bonus
 * joins the stage gold before StageGoldDefined reports it; a multiply request can then pay out
 * from that total and clears it. Awake loads the balance and subscribes, and Start announces it.
 */
#include "economy/GoldController.h"

#include <climits>
#include <cmath>
#include <string>

#include "economy/GoldConfig.h"
#include "economy/SkinsController.h"
#include "economy/StudioUpgradesController.h"
#include "flow/StagesController.h"
#include "game/FeaturesListConfig.h"
#include "game/StageConfig.h"
#include "monetization/DoubleGoldButton.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "treatments/braces/Braces.h"
#include "treatments/caries/Hole.h"
#include "treatments/deadtooth/DeadTooth.h"
#include "treatments/destruction/Destruction.h"
#include "treatments/engraving/EngraveController.h"
#include "treatments/grills/GoldenGrills.h"
#include "treatments/plaque/Decay.h"
#include "treatments/sharpening/Sharpening.h"
#include "treatments/water/Water.h"

namespace {

constexpr const char* goldKey = "Gold";
constexpr const char* studioBonusFeature = "studio_profit_multiplier";
constexpr int richAmount = 1000000;

// Gold is an int on the device; a sum past its range stops at the edge instead of wrapping round.
int Saturate(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

GoldController* GoldController::Instance() {
    if (_instance != nullptr) return _instance;
    Scene* scene = SceneManager::activeScene();
    if (scene == nullptr) return nullptr;
    for (GameObject* root : scene->rootObjects()) {
        // Only a find is cached, so a call made before the controller exists searches again next
        // time.
        if (auto* found = root->GetComponentInChildren<GoldController>(true)) {
            _instance = found;
            break;
        }
    }
    return _instance;
}

int GoldController::GetCurrentGoldAmount() {
    GoldController* controller = Instance();
    return controller != nullptr ? controller->_goldAmount : 0;
}

void GoldController::Inject(Container& container) {
    _config = container.Resolve<GoldConfig>();
    _featuresConfig = container.Resolve<FeaturesListConfig>();
}

void GoldController::Awake() {
    if (_config == nullptr) Log::Error("GoldController: no GoldConfig bound; repaired issues pay nothing");
    // Two different defaults tell a stored int from a value of another kind.
    if (Prefs::HasKey(goldKey) && Prefs::GetInt(goldKey, INT_MIN) == INT_MIN &&
        Prefs::GetInt(goldKey, INT_MAX) == INT_MAX) {
        Log::Error("GoldController: the stored \"Gold\" is not a whole number; the balance starts at 0");
    }
    _goldAmount = Prefs::GetIntInRange(goldKey, 0, 0, INT_MAX);

    // Events and fields do not pair up by name: DeadTooth::Pulled pays decayRemovedIncome,
    // DeadTooth::Removed pays decayReplacedIncome, and Decay::Removed pays plaqueRemovedIncome.
    _subscriptions.push_back(
        DeadTooth::Pulled.Subscribe([this] { PayIncome(&GoldConfig::decayRemovedIncome); }));
    _subscriptions.push_back(
        DeadTooth::Removed.Subscribe([this] { PayIncome(&GoldConfig::decayReplacedIncome); }));
    _subscriptions.push_back(
        Decay::Removed.Subscribe([this] { PayIncome(&GoldConfig::plaqueRemovedIncome); }));
    _subscriptions.push_back(
        Hole::Removed.Subscribe([this] { PayIncome(&GoldConfig::cariesRemovedIncome); }));
    _subscriptions.push_back(
        GoldenGrills::Removed.Subscribe([this] { PayIncome(&GoldConfig::goldPaintedIncome); }));
    _subscriptions.push_back(
        Braces::Attached.Subscribe([this] { PayIncome(&GoldConfig::bracesPlacedIncome); }));
    _subscriptions.push_back(EngraveController::TotalAccuracyChanged.Subscribe(
        [this](float accuracy) { PayEngravingIncome(accuracy); }));
    _subscriptions.push_back(
        Sharpening::Removed.Subscribe([this] { PayIncome(&GoldConfig::toothSharpenedIncome); }));
    _subscriptions.push_back(
        Destruction::Removed.Subscribe([this] { PayIncome(&GoldConfig::toothDestroyedIncome); }));
    _subscriptions.push_back(
        Water::Removed.Subscribe([this] { PayIncome(&GoldConfig::waterSuckedIncome); }));
    _subscriptions.push_back(StagesController::RequestStageSpawn.Subscribe([this](int, StageConfig* stage) {
        if (stage == nullptr)
            Log::Error("GoldController: a stage was requested without its record; not a bonus stage");
        _isBonusLevel = stage != nullptr && stage->bonusLevel;
    }));
    // Cleared at the start of a stage rather than at its finish, because the multiply request
    // still pays from this total after the stage has ended.
    _subscriptions.push_back(StagesController::StageStarted.Subscribe(
        [this](int, StageConfig*) { _goldCollectedInThisStage = 0; }));
    _subscriptions.push_back(
        StagesController::StageFinished.Subscribe([this](int, bool, bool) { OnStageFinished(); }));
    _subscriptions.push_back(SkinsController::SkinUnlocked.Subscribe([this](SkinType, int, int cost) {
        if (cost != 0) SpendGold(cost);
    }));
    _subscriptions.push_back(
        DoubleGoldButton::MultiplyGoldRequested.Subscribe([this] { MultiplyGoldRequested(); }));
    _subscriptions.push_back(StudioUpgradesController::StudioLevelChanged.Subscribe([this](int level) {
        if (level < 0) {
            Log::Error("GoldController: studio level " + std::to_string(level) + " is below 0; ignored");
            return;
        }
        _studioLevel = level;
        const float perLevel = _config != nullptr ? _config->upgradePerLevelGoldMultiplier : 0.0f;
        // Level 3 with a step of 0.1 gives 1.3; without a config the multiplier stays 1.
        _goldMultiplier = 1 + perLevel * static_cast<float>(level);
    }));
}

void GoldController::Start() {
    // Raised here and not in Awake, which gives labels that subscribe in their own Awake the
    // chance to hear the first balance.
    GoldAmountChanged.Raise(_goldAmount);
}

// Not OnDestroy: a controller that never woke is not told, and must not stay cached.
GoldController::~GoldController() {
    if (_instance == this) _instance = nullptr;
}

void GoldController::AddGold(int amount) {
    if (amount < 0) {
        Log::Error("GoldController: cannot pay a negative amount of gold (" + std::to_string(amount) + ")");
        return;
    }
    // The sums are made in long long because int overflow is undefined in C++. Both totals are up
    // to date before the first event, so a handler that reads them sees this payment included.
    _goldAmount = Saturate(static_cast<long long>(_goldAmount) + amount);
    _goldCollectedInThisStage = Saturate(static_cast<long long>(_goldCollectedInThisStage) + amount);
    RequestFloatingLabel.Raise(amount);
    GoldAmountChanged.Raise(_goldAmount);
    StoreBalance();
}

bool GoldController::SpendGold(int amount) {
    if (amount < 0) {
        Log::Error("GoldController: cannot spend a negative amount of gold (" + std::to_string(amount) + ")");
        return false;
    }
    // The shop offers only what the balance covers; this keeps a late change of the balance (a debug
    // setter between a purchase and its payment) from driving it below zero.
    if (amount > _goldAmount) {
        Log::Warning("GoldController: cannot spend " + std::to_string(amount) + " gold with a balance of " +
                     std::to_string(_goldAmount) + "; nothing spent");
        return false;
    }
    // Cannot overflow or go negative: amount lies between 0 and the balance here. The stage gold
    // keeps what it earned.
    _goldAmount -= amount;
    GoldAmountChanged.Raise(_goldAmount);
    StoreBalance();
    return true;
}

void GoldController::MultiplyGoldRequested() {
    // The stage gold is already in the balance, so the factor counts only what is added: 26 stage
    // gold brings 52 more, 78 in all, and on a bonus stage 104 more, 130 in all.
    const long long factor = _isBonusLevel ? 4 : 2;
    const int extra = Saturate(factor * _goldCollectedInThisStage);
    _goldAmount = Saturate(static_cast<long long>(_goldAmount) + extra);
    // Zeroed so that a second request for the same stage adds nothing.
    _goldCollectedInThisStage = 0;
    GoldAmountChanged.Raise(_goldAmount);
    StoreBalance();
    GoldDoubled.Raise(extra);
}

void GoldController::MakeMeRich() {
    // The balance in memory stays as it is, so the next StoreBalance of this run overwrites the
    // stored amount.
    Prefs::SetInt(goldKey, richAmount);
}

void GoldController::SetGoldAmount(int amount) {
    _goldAmount = amount;
    StoreBalance();
    GoldAmountChanged.Raise(_goldAmount);
}

// Takes a pointer to a GoldConfig member, so each subscription names the field it pays and the
// amount is read when the event comes, not when subscribing.
void GoldController::PayIncome(int GoldConfig::*income) {
    if (_config == nullptr) return;
    AddGold(_config->*income);
}

void GoldController::PayEngravingIncome(float accuracy) {
    if (_config == nullptr) return;
    // Checked before the conversion below: turning NaN into an int is undefined.
    if (!std::isfinite(accuracy)) {
        Log::Error("GoldController: the engraving accuracy is not a number; no engraving income");
        return;
    }
    const float earned =
        Mathf::Lerp(0, static_cast<float>(_config->toothEngravedIncome), Mathf::Clamp01(accuracy));
    // The cast drops the fraction: an income of 10 at accuracy 0.75 earns 7.5 and pays 7.
    AddGold(static_cast<int>(earned));
}

// The bonus is the studio's share on top of the stage gold: (multiplier - 1) x stage gold, rounded down.
// This is what the studio's profit label announces ("收益 +30%" at level 3), and a studio at level 0 adds
// nothing; the whole multiplier would hand out a second stage gold before any upgrade.
int GoldController::StudioBonus() const {
    if (_config == nullptr) return 0;
    // With a step of 0.1, level 3 and 25 stage gold, the share is 0.3 and the bonus 7.5, paid as
    // 7.
    const double share = static_cast<double>(_config->upgradePerLevelGoldMultiplier) * _studioLevel;
    const double bonus = share * _goldCollectedInThisStage;
    // An authored 0.7 is 0.69999999 as a float; the tolerance keeps 70 % of 10 at 7.
    const double rounded = std::floor(bonus + std::abs(bonus) * 1e-6);
    if (rounded <= 0) return 0;
    // Capped while still a double, since casting a value too large for long long is undefined.
    return Saturate(static_cast<long long>(std::fmin(rounded, static_cast<double>(INT_MAX))));
}

void GoldController::OnStageFinished() {
    if (_featuresConfig != nullptr && _featuresConfig->IsFeatureEnabled(studioBonusFeature)) {
        const int bonus = StudioBonus();
        // AddGold puts the bonus into the stage gold too, so this must come before
        // StageGoldDefined: 20 stage gold at level 3 with a step of 0.1 gets 6 more and is
        // reported as 26.
        AddGold(bonus);
        StudioUpgradeBonusEarned.Raise(bonus, _goldMultiplier);
    }
    StageGoldDefined.Raise(_goldCollectedInThisStage);
}

void GoldController::StoreBalance() {
    Prefs::SetInt(goldKey, _goldAmount);
}
