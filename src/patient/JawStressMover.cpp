/*
 * Turns the last reported stress level into a jaw rotation each frame: the event handler only
 * stores the level, and Update clamps it, scales two noise samples by it and writes them as local
 * angles.
 */
#include "patient/JawStressMover.h"

#include "patient/FacesConfig.h"
#include "patient/StressController.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"

void JawStressMover::Inject(Container& container) {
    _config = container.Resolve<FacesConfig>();
}

void JawStressMover::Awake() {
    _transformCached = &transform();
    _subscriptions.push_back(
        StressController::LevelChanged.Subscribe([this](float level) { _currentStressLevel = level; }));
}

void JawStressMover::Update() {
    if (_config == nullptr) return;
    // Until SetMaxStressLevel is called the upper bound is 0, which holds the jaw at zero
    // rotation.
    _currentStressLevel = Mathf::Clamp(_currentStressLevel, 0.0f, _maxStressLevel);
    const float t = Time::time();
    // 2 * noise - 1 maps noise of 0..1 onto -1..1: a level of 0.5 with noise 0.75 gives a quarter
    // of the configured range. The differing first coordinates, 0 and 0.5, keep the two axes from
    // moving in step.
    const float x =
        _currentStressLevel * (2 * Mathf::PerlinNoise(0, t) - 1) * _config->maxJawPositionChangeHorizontal;
    const float y =
        _currentStressLevel * (2 * Mathf::PerlinNoise(0.5f, t) - 1) * _config->maxJawPositionChangeVertical;
    _transformCached->SetLocalRotation(Quaternion::Euler(x, y, 0));
}
