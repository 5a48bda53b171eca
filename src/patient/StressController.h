#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"

struct StressConfig;

// The stage's stress meter: rises while a tool works and fails the stage at its limit.
class StressController : public Component {
public:
    static inline Event<ToothIssueDefinition> FailedOnIssue{"StressController.FailedOnIssue"};
    static inline Event<float> LevelChanged{"StressController.LevelChanged"};
    static inline Event<> LimitReached{"StressController.LimitReached"};

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;

    // The stored level, which may drop below 0 while the cleaning stage allows no stress.
    float currentStressLevel() const { return _currentStressLevel; }
    bool canStress() const { return _canStress; }

private:
    void ResetLevel();

    StressConfig* _config = nullptr;
    float _currentStressLevel = 0;
    float _currentStressMultipler = 0;
    float _decreaseWaitTime = 0;
    bool _isStressing = false;
    bool _canStress = false;
    bool _deadToothOverriden = false;
    ToothIssueDefinition _currentIssue = ToothIssueDefinition::None;
    std::vector<Subscription> _subscriptions;
};
