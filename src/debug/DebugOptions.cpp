/*
 * Passes the testers' choices on to the game's own state and announces them by property name
 * through PropertyChanged. Only the stage number is kept here; the gold and the ads flag are read
 * back from their owners.
 */
#include "debug/DebugOptions.h"

#include "economy/GoldController.h"
#include "flow/ContinueButton.h"
#include "flow/StagesController.h"
#include "monetization/UIAds.h"
#include "platform/prefs/Prefs.h"

DebugOptions& DebugOptions::Current() {
    static DebugOptions current;
    return current;
}

void DebugOptions::SetLocationIdx(int value) {
    if (_levelIdx == value) return;
    _levelIdx = value;
    OnPropertyChanged("LocationIdx");
}

void DebugOptions::SetCompletion() {
    // The running stage and the stored one are both set before the event is raised, so its
    // handlers find the new number.
    StagesController::_currentStageId = _levelIdx;
    Prefs::SetInt("Stage", _levelIdx);
    ContinueButton::RequestNextStage.Raise();
}

int DebugOptions::Coins() const {
    return GoldController::GetCurrentGoldAmount();
}

void DebugOptions::SetMoney(int value) {
    Prefs::SetInt("Gold", value);
    if (GoldController* gold = GoldController::Instance()) {
        gold->SetGoldAmount(value);
    } else {
        // With no controller alive, the event is raised directly, so listeners still hear of the
        // new balance.
        GoldController::GoldAmountChanged.Raise(value);
    }
    OnPropertyChanged("Coins");
}

bool DebugOptions::NoAds() const {
    return UIAds::NoAds;
}

void DebugOptions::SetNoAds(bool value) {
    if (UIAds::NoAds == value) return;
    UIAds::NoAds = value;
    OnPropertyChanged("NoAds");
}

void DebugOptions::OnPropertyChanged(std::string_view propertyName) {
    PropertyChanged.Raise(this, std::string(propertyName));
}
