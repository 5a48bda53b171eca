#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/haptics/HapticKind.h"
#include "platform/scene/Component.h"

struct HapticFeedbackConfig;

// Short vibrations while teeth are treated: one per fixed tooth, brace or gem, a right or wrong feel while
// sharpening, and rate-limited pulses while plaque comes off, grills are sprayed, a hole fills and a dead
// tooth is pulled (heavier near the start and end of the pull). Plays through Haptics::Current().
class HapticFeedbackController : public Component {
public:
    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;

    bool currentlyActive() const { return _currentlyActive; }

private:
    void Play(HapticKind kind) const;
    void OnDeadToothProgress(float progress);
    void OnHoleProgress(float progress);

    HapticFeedbackConfig* _config = nullptr;
    float _fragmentRemoveDelayTimer = 0;
    float _grillPaintDelayTimer = 0;
    float _deadToothLastProgress = 0;
    float _lastHoleProgress = 0;
    bool _currentlyActive = false;
    std::vector<Subscription> _subscriptions;
};
