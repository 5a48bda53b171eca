#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;
struct StressConfig;

// The alert overlay that pulses while stress is high and fades out otherwise. Needs an Image on its
// object.
class StressAlertBlinkController : public Component {
public:
    static constexpr float blinkRate = 5.0f;
    static constexpr float blinkEaseRate = 8.0f;
    static constexpr float fadeEaseRate = 3.0f;

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;

private:
    StressConfig* _config = nullptr;
    Ref<Image> _image;
    bool _blinking = false;
    std::vector<Subscription> _subscriptions;
};
