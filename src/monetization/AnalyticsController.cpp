/*
 * Listens to the game's static events and writes analytics records from them. Some events only
 * update remembered state (gold balance, selected skins, last failed issue), while others build a
 * record from that state and pass it to FireCustomEvent. A record is therefore only as current as
 * the events heard before it. The rewarded offers share one wiring helper in Awake, which tags
 * each record with the offer's type.
 */
#include "monetization/AnalyticsController.h"

#include "economy/GoldController.h"
#include "economy/SkinType.h"
#include "economy/SkinWidget.h"
#include "economy/SkinsController.h"
#include "economy/StudioUpgradedWindow.h"
#include "flow/StagesController.h"
#include "monetization/DoubleGoldButton.h"
#include "monetization/SkipLevelButton.h"
#include "patient/StressController.h"

void AnalyticsController::Awake() {
    // The balance is known only from this event and counts as zero until it is first raised.
    _subscriptions.push_back(
        GoldController::GoldAmountChanged.Subscribe([this](int balance) { _currentGoldAmount = balance; }));
    _subscriptions.push_back(
        GoldController::GoldDoubled.Subscribe([this](int amount) { OnGoldDoubled(amount); }));
    _subscriptions.push_back(
        StagesController::StageStarted.Subscribe([this](int stage, StageConfig*) { OnStageStarted(stage); }));
    _subscriptions.push_back(StagesController::StageFinished.Subscribe(
        [this](int, bool success, bool) { OnStageFinished(success); }));
    // Only remembered here; the record is written when the stage reports its failure.
    _subscriptions.push_back(StressController::FailedOnIssue.Subscribe(
        [this](ToothIssueDefinition issue) { _failedIssue = issue; }));
    _subscriptions.push_back(SkinsController::SkinUnlocked.Subscribe(
        [this](SkinType type, int id, int cost) { OnSkinUnlocked(type, id, cost); }));
    _subscriptions.push_back(
        SkinsController::SkinSelected.Subscribe([this](SkinType type, int id) { OnSkinSelected(type, id); }));

    // Wires one rewarded offer: shown or unavailable, started, completed. A null event means the
    // offer has no such step to record. The handlers copy rvType, a pointer to a string constant,
    // so it stays valid after Awake returns.
    auto offer = [this](const char* rvType, Event<bool>& location, Event<>* started, Event<>* completed) {
        _subscriptions.push_back(
            location.Subscribe([this, rvType](bool available) { OnOfferLocation(rvType, available); }));
        if (started != nullptr)
            _subscriptions.push_back(started->Subscribe([this, rvType] { OnOfferStarted(rvType); }));
        if (completed != nullptr)
            _subscriptions.push_back(completed->Subscribe([this, rvType] { OnOfferCompleted(rvType); }));
    };
    offer(_rvTypeSkinUnlock, SkinWidget::SkinPurchaseLocation, &SkinsController::SkinForAdPurchaseStarted,
          &SkinsController::SkinForAdPurchaseCompleted);
    offer(_rvTypeSkipStage, SkipLevelButton::SkipLevelPurchaseLocation,
          &SkipLevelButton::SkipLevelPurchaseStarted, &SkipLevelButton::SkipLevelPurchaseCompleted);
    // The multiply offer's completion is the gold actually added, GoldDoubled.
    offer(_rvTypeMultiplyGold, DoubleGoldButton::DoubleGoldPurchaseLocation,
          &DoubleGoldButton::DoubleGoldPurchaseStarted, nullptr);
    // A completed studio upgrade, like a skin unlock or a skipped stage, is recorded as watched
    // with no gold earned.
    offer(_rvTypeStudioUpgrade, StudioUpgradedWindow::StudioUpgradePurchaseLocation,
          &StudioUpgradedWindow::StudioUpgradePurchaseStarted,
          &StudioUpgradedWindow::StudioUpgradePurchaseCompleted);
}

void AnalyticsController::FireCustomEvent(const std::string& eventName,
                                          const AnalyticsParameters& parameters) {
    // The handlers here build their parameters and leave the writing to this call, so a change of
    // destination is made in one place.
    AnalyticsLog::Append(eventName, parameters);
}

// Adds the skins in use as text ids, each "0" until a selection of that kind has been heard.
void AnalyticsController::AddSkins(AnalyticsParameters& parameters) const {
    parameters.emplace_back("teethSkin", _currentToothSkin);
    parameters.emplace_back("gemsSkin", _currentGemSkin);
    parameters.emplace_back("chairsSkin", _currentChairSkin);
}

void AnalyticsController::OnStageStarted(int stage) {
    // Set before the parameters are built, because UserLevel() reads it and takes the one off
    // again: stage 4 is stored as 5 and reported as level 4.
    _currentStageId = stage + 1;
    AnalyticsParameters parameters;
    AddSkins(parameters);
    parameters.emplace_back("softCurrencyBalance", int32_t{_currentGoldAmount});
    parameters.emplace_back("userLevel", UserLevel());
    // The baseline for the gold earned in this stage, taken at the start so that whatever was
    // gained between stages is left out.
    _startingLevelGoldAmount = _currentGoldAmount;
    FireCustomEvent(_stageStartedEventName, parameters);
}

// Won and lost stages give different records under different event names; only the level is common
// code. A win carries the earnings, a loss the reason.
void AnalyticsController::OnStageFinished(bool success) {
    AnalyticsParameters parameters;
    if (success) {
        parameters.emplace_back("rvAvailable", false);
        AddSkins(parameters);
        parameters.emplace_back("softCurrencyBalance", int32_t{_currentGoldAmount});
        // The change of balance since the start: 120 then and 170 now gives 50. Gold spent in
        // between lowers it, and gold multiplied after the finish is not in it.
        parameters.emplace_back("softCurrencyEarned", int32_t{_currentGoldAmount - _startingLevelGoldAmount});
    } else {
        AddSkins(parameters);
        parameters.emplace_back("softCurrencyBalance", int32_t{_currentGoldAmount});
        // Takes whatever issue was stored last, so FailedOnIssue has to be raised before the
        // failed finish for the reason to belong to this stage.
        parameters.emplace_back("failureReason", std::string(EnumName(_failedIssue)));
    }
    parameters.emplace_back("userLevel", UserLevel());
    FireCustomEvent(success ? _stageFinishedEventName : _stageFailedEventName, parameters);
}

void AnalyticsController::OnSkinUnlocked(SkinType type, int id, int cost) {
    // Here the skin fields name the unlocked item and not the skins in use: tooth skin 7 gives
    // teethSkin "7" and "-1" for gems and chairs.
    auto idIf = [id, type](SkinType kind) { return type == kind ? std::to_string(id) : std::string("-1"); };
    AnalyticsParameters parameters;
    parameters.emplace_back("gemsSkin", idIf(SkinType::Gem));
    parameters.emplace_back("teethSkin", idIf(SkinType::Tooth));
    parameters.emplace_back("chairsSkin", idIf(SkinType::Chair));
    parameters.emplace_back("softCurrencySpent", int32_t{cost});
    parameters.emplace_back("userLevel", UserLevel());
    FireCustomEvent(_skinPurchasedEventName, parameters);
}

// Writes no record; the new id appears in the next stage record through AddSkins.
void AnalyticsController::OnSkinSelected(SkinType type, int id) {
    switch (type) {
        case SkinType::Chair:
            _currentChairSkin = std::to_string(id);
            break;
        case SkinType::Gem:
            _currentGemSkin = std::to_string(id);
            break;
        case SkinType::Tooth:
            _currentToothSkin = std::to_string(id);
            break;
        case SkinType::None:
            break;
    }
}

// Recorded for an unavailable offer too, with rvAvailable false, so missed chances can be counted.
void AnalyticsController::OnOfferLocation(const char* rvType, bool available) {
    FireCustomEvent(
        _rvLocationEventName,
        {{"rvAvailable", available}, {"rvType", std::string(rvType)}, {"userLevel", UserLevel()}});
}

void AnalyticsController::OnOfferStarted(const char* rvType) {
    FireCustomEvent(_rvImpressionEventName, {{"rvType", std::string(rvType)}, {"userLevel", UserLevel()}});
}

// Reports zero gold, since the offers wired to a completion event pay in something else; the gold
// offer goes through OnGoldDoubled.
void AnalyticsController::OnOfferCompleted(const char* rvType) {
    FireCustomEvent(
        _rvWatchedEventName,
        {{"rvType", std::string(rvType)}, {"softCurrencyEarned", int32_t{0}}, {"userLevel", UserLevel()}});
}

// Stands in for the completion of the multiply offer, because only this event carries the amount
// added.
void AnalyticsController::OnGoldDoubled(int amount) {
    FireCustomEvent(_rvWatchedEventName, {{"rvType", std::string(_rvTypeMultiplyGold)},
                                          {"softCurrencyEarned", int32_t{amount}},
                                          {"userLevel", UserLevel()}});
}
