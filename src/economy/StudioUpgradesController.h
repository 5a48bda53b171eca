/*
 * Declares the studio's progress state and the events through which the bar, labels, decorations
 * and upgrade window follow it. Those listeners hold no reference to the controller; they rely on
 * the events alone.
 */
#pragma once

#include <vector>

#include "economy/StudioUpgrade.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"

struct StudioUpgradesConfig;

// Counts the successful stages toward the studio's next upgrade and buys it when they reach its cost;
// keeps the points and the level in the store.
class StudioUpgradesController : public Component {
public:
    // Points collected, then the cost of the next upgrade. Once no upgrade is left,
    // RequestProgressHide is raised in its place.
    static inline Event<int, int> ProgressChanged{"StudioUpgradesController.ProgressChanged"};
    static inline Event<> RequestProgressHide{"StudioUpgradesController.RequestProgressHide"};
    // Also raised at start, even at level 0.
    static inline Event<int> StudioLevelChanged{"StudioUpgradesController.StudioLevelChanged"};
    // The flag is true for an upgrade gained in this run and false for one replayed from the
    // store.
    static inline Event<const StudioUpgrade&, bool> StudioUpgraded{"StudioUpgradesController.StudioUpgraded"};
    // Follows StudioUpgraded for the same upgrade.
    static inline Event<const StudioUpgrade&> UpgradeDoubled{"StudioUpgradesController.UpgradeDoubled"};

    // Changing either key makes saved progress read as 0.
    static constexpr const char* pointsKey = "UpgradePoints";
    static constexpr const char* levelKey = "UpgradeLevel";

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;

    void AddUpgradePoint();
    void SpendUpgradePoints();
    void UpgradeStudio();
    void CheckAndUpgradeStudio();
    void DispachProgressEvent();
    void DispachSavedUpgradesEvents();

    int currentUpgradePoints() const { return _currentUpgradePoints; }
    int currentUpgradeLevel() const { return _currentUpgradeLevel; }

private:
    int UpgradeCount() const;
    void OnDoubleRewardRequested();

    const StudioUpgradesConfig* _config = nullptr;
    int _currentUpgradePoints = 0;
    // Doubles as the index of the next upgrade; it stays between 0 and UpgradeCount(), where the
    // latter means all are owned.
    int _currentUpgradeLevel = 0;
    std::vector<Subscription> _subscriptions;
};
