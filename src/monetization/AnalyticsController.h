#pragma once

#include <string>
#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/sdk/AnalyticsLog.h"

enum class SkinType;

// Turns the game's events into analytics records that describe the player's situation: stage, skins in
// use, gold balance and earnings, rewarded offers and their outcome. Every record goes through
// FireCustomEvent.
class AnalyticsController : public Component {
public:
    static constexpr const char* _skinPurchasedEventName = "skinPurchased";
    static constexpr const char* _stageStartedEventName = "missionStarted";
    static constexpr const char* _stageFinishedEventName = "missionCompleted";
    static constexpr const char* _stageFailedEventName = "missionFailed";
    static constexpr const char* _rvLocationEventName = "rvLocation";
    static constexpr const char* _rvImpressionEventName = "rvImpression";
    static constexpr const char* _rvWatchedEventName = "rvWatched";
    static constexpr const char* _rvTypeSkipStage = "rv_skipStage";
    static constexpr const char* _rvTypeMultiplyGold = "rv_multiplyGold";
    static constexpr const char* _rvTypeStudioUpgrade = "rv_studioUpgrade";
    static constexpr const char* _rvTypeSkinUnlock = "rv_skinUnlock";

    void Awake() override;

    // The one delivery point of the records.
    void FireCustomEvent(const std::string& eventName, const AnalyticsParameters& parameters);

private:
    void OnStageStarted(int stage);
    void OnStageFinished(bool success);
    void OnSkinUnlocked(SkinType type, int id, int cost);
    void OnSkinSelected(SkinType type, int id);
    void OnOfferLocation(const char* rvType, bool available);
    void OnOfferStarted(const char* rvType);
    void OnOfferCompleted(const char* rvType);
    void OnGoldDoubled(int amount);
    void AddSkins(AnalyticsParameters& parameters) const;
    int32_t UserLevel() const { return _currentStageId - 1; }

    int _currentStageId = -1;
    int _currentGoldAmount = 0;
    int _startingLevelGoldAmount = 0;
    std::string _currentToothSkin = "0";
    std::string _currentGemSkin = "0";
    std::string _currentChairSkin = "0";
    // The issue of the last stress failure; kept across stages.
    ToothIssueDefinition _failedIssue = ToothIssueDefinition::None;
    std::vector<Subscription> _subscriptions;
};
