/*
 * Steers the image's colour towards a target chosen each frame; the level event only sets the flag
 * that picks between pulsing and fading.
 */
#include "patient/StressAlertBlinkController.h"

#include "patient/StressConfig.h"
#include "patient/StressController.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

void StressAlertBlinkController::Inject(Container& container) {
    _config = container.Resolve<StressConfig>();
}

void StressAlertBlinkController::Awake() {
    _image = GetComponent<Image>();
    if (_image == nullptr) Log::Error("StressAlertBlinkController: no Image on " + name());
    if (_config == nullptr) return;
    _subscriptions.push_back(StressController::LevelChanged.Subscribe(
        [this](float level) { _blinking = level >= _config->stressAlertValue; }));
}

void StressAlertBlinkController::Update() {
    if (_image == nullptr) return;
    Color target = alertColor;
    float rate = fadeEaseRate;
    if (_blinking) {
        // The absolute sine swings between 0 and the peak alpha, once every pi / 5 or about 0.63
        // seconds.
        target.a = alertColor.a * Mathf::Abs(Mathf::Sin(blinkRate * Time::time()));
        rate = blinkEaseRate;
    } else {
        target.a = 0;
    }
    // Covers a share of the remaining gap: in a frame of 0.02 s that is 16% while blinking and 6%
    // while fading, so the overlay trails its target instead of jumping.
    _image->SetColor(Color::Lerp(_image->color(), target, Time::deltaTime() * rate));
}
