/*
 * Turns successful stages into points and points into studio levels, saving each change to Prefs
 * before announcing it. A finished stage adds a point, then CheckAndUpgradeStudio spends the
 * points and raises the level if the next cost is met. A doubled reward raises the level without
 * touching the points. At start the saved level is replayed as events, so that the studio and its
 * labels can rebuild their state.
 */
#include "economy/StudioUpgradesController.h"

#include <algorithm>
#include <string>

#include "economy/StudioUpgradedWindow.h"
#include "economy/StudioUpgradesConfig.h"
#include "flow/StagesController.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

void StudioUpgradesController::Inject(Container& container) {
    _config = container.Resolve<StudioUpgradesConfig>();
}

void StudioUpgradesController::Awake() {
    if (_config == nullptr)
        Log::Error("StudioUpgradesController: no StudioUpgradesConfig bound; no upgrades");
    _currentUpgradePoints = std::max(0, Prefs::GetInt(pointsKey, 0));
    // A stored level past the list (a shorter list shipped since) owns every upgrade there is.
    _currentUpgradeLevel = std::clamp(Prefs::GetInt(levelKey, 0), 0, UpgradeCount());
    _subscriptions.push_back(StagesController::StageFinished.Subscribe([this](int, bool success, bool) {
        if (!success) return;
        AddUpgradePoint();
        CheckAndUpgradeStudio();
    }));
    _subscriptions.push_back(
        StudioUpgradedWindow::DoubleRewardRequested.Subscribe([this] { OnDoubleRewardRequested(); }));
}

// Raised from Start rather than Awake, because the listeners subscribe in their own Awake and
// would miss earlier events.
void StudioUpgradesController::Start() {
    DispachSavedUpgradesEvents();
    DispachProgressEvent();
}

int StudioUpgradesController::UpgradeCount() const {
    return _config != nullptr ? static_cast<int>(_config->Upgrades.size()) : 0;
}

void StudioUpgradesController::AddUpgradePoint() {
    ++_currentUpgradePoints;
    Prefs::SetInt(pointsKey, _currentUpgradePoints);
    // Raised before the cost is checked, so with a cost of 3 the third point is reported as 3 of 3
    // before the points drop to 0.
    DispachProgressEvent();
}

void StudioUpgradesController::SpendUpgradePoints() {
    // Any surplus is dropped: 5 points spent on a cost of 3 leave 0, not 2.
    _currentUpgradePoints = 0;
    Prefs::SetInt(pointsKey, _currentUpgradePoints);
    DispachProgressEvent();
}

void StudioUpgradesController::UpgradeStudio() {
    if (_currentUpgradeLevel >= UpgradeCount()) return;
    ++_currentUpgradeLevel;
    Prefs::SetInt(levelKey, _currentUpgradeLevel);
    // The level is already raised, so the upgrade just gained sits one below it: going from 2 to 3
    // announces Upgrades[2].
    StudioUpgraded.Raise(_config->Upgrades[static_cast<size_t>(_currentUpgradeLevel - 1)], true);
    StudioLevelChanged.Raise(_currentUpgradeLevel);
}

void StudioUpgradesController::CheckAndUpgradeStudio() {
    // Also covers a missing config: UpgradeCount is then 0 and _config is never dereferenced
    // below.
    if (_currentUpgradeLevel >= UpgradeCount()) return;
    if (_currentUpgradePoints < _config->Upgrades[static_cast<size_t>(_currentUpgradeLevel)].costInStages)
        return;
    // Spending comes first, so its progress event still uses the cost of the upgrade being bought.
    // One check buys at most one upgrade.
    SpendUpgradePoints();
    UpgradeStudio();
}

void StudioUpgradesController::DispachProgressEvent() {
    if (_currentUpgradeLevel >= UpgradeCount()) {
        RequestProgressHide.Raise();
        return;
    }
    ProgressChanged.Raise(_currentUpgradePoints,
                          _config->Upgrades[static_cast<size_t>(_currentUpgradeLevel)].costInStages);
}

void StudioUpgradesController::DispachSavedUpgradesEvents() {
    // Level 2 replays Upgrades[0] and Upgrades[1], flagged as not new so that no window announces
    // them.
    for (int i = 0; i < _currentUpgradeLevel; ++i)
        StudioUpgraded.Raise(_config->Upgrades[static_cast<size_t>(i)], false);
    StudioLevelChanged.Raise(_currentUpgradeLevel);
}

// Granted only while an upgrade remains: the list is all the studio can become.
void StudioUpgradesController::OnDoubleRewardRequested() {
    // Needed although UpgradeStudio checks too: that one returns silently, and UpgradeDoubled
    // would then announce the last upgrade a second time.
    if (_currentUpgradeLevel >= UpgradeCount()) return;
    UpgradeStudio();
    UpgradeDoubled.Raise(_config->Upgrades[static_cast<size_t>(_currentUpgradeLevel - 1)]);
}
