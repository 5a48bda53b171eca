/*
 * Moves one blob by easing it a little each frame. Start records the resting place and size, and
 * Update does nothing before that; afterwards it runs Bob or Sink, depending on _sucked.
 * EnableSucking arms the blob, a trigger contact on an armed blob calls PeelOff, and PeelOff sets
 * _sucked and raises Sucked.
 */
#include "treatments/water/WaterFragment.h"

#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "treatments/water/WaterConfig.h"

namespace {

// Below this share of its size a shrinking blob is gone: the easing towards zero never gets there.
constexpr float goneShare = 0.01f;

}  // namespace

void WaterFragment::Inject(Container& container) {
    _config = container.Resolve<WaterConfig>();
}

void WaterFragment::Awake() {
    if (_config == nullptr) Log::Error("WaterFragment " + name() + ": no WaterConfig bound");
    EnsureCached();
    if (_colliderCached == nullptr)
        Log::Error("WaterFragment " + name() + ": no collider; it cannot be sucked");
}

void WaterFragment::EnsureCached() {
    if (_cached) return;
    _cached = true;
    _transformCached = &transform();
    _colliderCached = GetComponent<Collider>();
}

void WaterFragment::Start() {
    EnsureCached();
    _setUp = true;
    _startingPosition = _transformCached->localPosition();
    // Each blob's own noise track, so that the blobs of one tooth bob out of step.
    _shakeDisplacement = _transformCached->position().x * 2;
    const float size = _config != nullptr ? Random::Range(_config->minSize, _config->maxSize) : 1.0f;
    _startingScale = Vector3::one * size;
    _bigScale = _startingScale * (_config != nullptr ? _config->scaleAmount : 1.0f);
    _transformCached->SetLocalScale(_startingScale);
}

void WaterFragment::Update() {
    if (!_setUp || _config == nullptr) return;
    if (_sucked)
        Sink();
    else
        Bob();
}

void WaterFragment::Bob() {
    // The noise is clamped because it can stray slightly outside 0 to 1. It drives height and
    // swelling together: with the default config, n = 0.5 lifts the blob by 0.05 and scales it by
    // 1.05.
    const float n =
        Mathf::Clamp01(Mathf::PerlinNoise(_shakeDisplacement, Time::time() * _config->moveFrequency));
    _transformCached->SetLocalPosition(_startingPosition + Vector3::up * (n * _config->moveAmplitude));
    _transformCached->SetLocalScale(Vector3::Lerp(_startingScale, _bigScale, n));
}

// Each frame covers a share of the remaining distance, so the motion starts fast and slows down.
// At 60 frames a second and a suckScaleSpeed of 5, the scale keeps 11/12 of itself per frame and
// passes goneShare after about 53 frames.
void WaterFragment::Sink() {
    const float dt = Time::deltaTime();
    const Vector3 target = _startingPosition - Vector3::up * _config->suckMoveAmount;
    _transformCached->SetLocalPosition(
        Vector3::Lerp(_transformCached->localPosition(), target, dt * _config->suckMoveSpeed));
    const Vector3 scale =
        Vector3::Lerp(_transformCached->localScale(), Vector3::zero, dt * _config->suckScaleSpeed);
    _transformCached->SetLocalScale(scale);
    if (scale.magnitude() <= _startingScale.magnitude() * goneShare) gameObject().SetActive(false);
}

void WaterFragment::OnTriggerEnter(Collider&) {
    if (_canBeSucked) PeelOff();
}

void WaterFragment::EnableSucking() {
    EnsureCached();
    if (!_sucked) _canBeSucked = true;
}

void WaterFragment::PeelOff() {
    EnsureCached();
    if (_sucked) return;
    // The flags change before Sucked is raised, so a handler that calls PeelOff again returns
    // early.
    _sucked = true;
    _canBeSucked = false;
    if (_colliderCached != nullptr) _colliderCached->SetEnabled(false);
    Sucked.Raise();
}
