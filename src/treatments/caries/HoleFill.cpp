/*
 * Grows one blob of filling while the tool touches it. Contacts count for nothing until
 * MarkAsReady opens the spot; from then on each one adds to the fill amount, which sets the blob's
 * scale. Filled goes out at the threshold, and Hide ends the spot's work.
 */
#include "treatments/caries/HoleFill.h"

#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "treatments/caries/HoleConfig.h"

namespace {
// The share of a full blob at which the spot counts as filled.
constexpr float filledThreshold = 0.9f;
}  // namespace

void HoleFill::Inject(Container& container) {
    _config = container.Resolve<HoleConfig>();
}

void HoleFill::Awake() {
    if (_config == nullptr) Log::Error("HoleFill " + name() + ": no HoleConfig bound");
    if (fillTransform == nullptr) Log::Error("HoleFill " + name() + ": no fillTransform set");
    _collider = GetComponent<Collider>();
}

void HoleFill::Start() {
    SetBlobScale(0);
}

void HoleFill::OnContact() {
    if (!_readyToFill || _config == nullptr) return;
    _currentFillAmount =
        Mathf::Clamp(_currentFillAmount + Time::fixedDeltaTime() * _config->fillSpeed, 0.0f, 1.0f);
    SetBlobScale(_currentFillAmount * _targetScale);
    // At the default fillSpeed of 0.5 this takes about 1.8 seconds of contact, with the blob at
    // scale 0.18. It may still grow to 0.2 until hidden, but _removed keeps Filled from being
    // raised again.
    if (!_removed && _currentFillAmount >= filledThreshold) {
        _removed = true;
        Filled.Raise();
    }
}

void HoleFill::Hide() {
    _currentFillAmount = 0;
    if (_collider != nullptr) _collider->SetEnabled(false);
    _readyToFill = false;
    SetBlobScale(0);
}

void HoleFill::SetBlobScale(float scale) {
    if (fillTransform != nullptr) fillTransform->SetLocalScale(Vector3::one * scale);
}
