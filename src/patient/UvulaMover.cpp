/*
 * Adds a sine swing about the X axis to the angles stored in Awake, so the swing never accumulates
 * into the rest pose.
 */
#include "patient/UvulaMover.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/scene/Transform.h"
#include "tools/Tool.h"

void UvulaMover::Awake() {
    _startEulerAngles = transform().eulerAngles();
    _subscriptions.push_back(Tool::Working.Subscribe([this](bool working) { _toolWorking = working; }));
}

void UvulaMover::Update() {
    // Accumulating the phase, rather than multiplying the total time by the rate, lets the rate
    // change without a jump in the angle.
    _timer += Time::deltaTime() * (_toolWorking ? workingRate : idleRate);
    transform().SetEulerAngles(_startEulerAngles +
                               Vector3::right * std::sin(_timer) * amplitude * amplitudeMultiplier);
}
