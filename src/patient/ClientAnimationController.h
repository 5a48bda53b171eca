#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Animator;
struct StressConfig;

// Plays a client body's animations: leaving when the next client is called, the stage result, and on the
// small client of the stress meter, its mood as the stress rises and falls.
class ClientAnimationController : public Component {
public:
    static constexpr float resultAnimationDelay = 3;

    void Inject(Container& container) override;
    void Awake() override;

    void SetAsMainMenu(bool value) { _isInMainMenu = value; }
    void SetAsStressMeter(bool value);

    void OnStageSpawnRequested();
    void OnStageFinished(bool success);
    void OnStressLevelChanged(float level);

    bool isInMainMenu() const { return _isInMainMenu; }
    bool isStressMeter() const { return _isStressMeter; }

private:
    Routine ShowResult(bool success);
    void Trigger(std::string_view name);

    StressConfig* _stressConfig = nullptr;
    Ref<Animator> _animator;
    bool _isInMainMenu = true;
    bool _isStressMeter = false;
    bool _isStressing = false;
    std::vector<Subscription> _subscriptions;
};
