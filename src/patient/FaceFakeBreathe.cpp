/*
 * Moves the object up and down on a sine around its starting local position.
 */
#include "patient/FaceFakeBreathe.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/scene/Transform.h"
#include "tools/Tool.h"

void FaceFakeBreathe::Awake() {
    _startPosition = transform().localPosition();
    _subscriptions.push_back(Tool::Working.Subscribe([this](bool working) { _toolWorking = working; }));
}

void FaceFakeBreathe::Update() {
    // Adding up the phase avoids a jump if the rate changes; at 1.5 a full bob takes about 4.2
    // seconds.
    _timer += Time::deltaTime() * (_toolWorking ? workingRate : idleRate);
    transform().SetLocalPosition(_startPosition + Vector3::up * std::sin(_timer) * amplitude);
}
