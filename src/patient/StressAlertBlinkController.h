#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;
struct StressConfig;

// The alert overlay that pulses while stress is high and fades out otherwise. Needs an Image on its
// object; the image's sprite decides where the pulse shows (the game gives it a frame round the screen's
// edge, so the teeth being worked on stay in plain sight).
class StressAlertBlinkController : public Component {
public:
    // The pulse's colour at its peak. A red, as the top of the stress bar: a white pulse over the whole
    // screen washed the mouth out just when the player has to see where the tool is.
    Color alertColor{0.96f, 0.18f, 0.16f, 1};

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
