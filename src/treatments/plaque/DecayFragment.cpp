/*
 * Wears a plaque fragment down by contact and then throws it off as a physics body. The rigidbody
 * doubles as the state: kinematic means still on, non-kinematic means off, whether launched or
 * hidden. Decay enables the peeling, counts the Peeled events of its front fragments and calls
 * PeelOff on the rest once enough are gone.
 */
#include "treatments/plaque/DecayFragment.h"

#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "treatments/FragmentBody.h"
#include "treatments/plaque/DecayConfig.h"

void DecayFragment::Inject(Container& container) {
    _config = container.Resolve<DecayConfig>();
}

void DecayFragment::Awake() {
    if (_config == nullptr) Log::Error("DecayFragment " + name() + ": no DecayConfig bound");
    EnsureCached();
}

// The flag keeps a later Awake from running HoldStillOnWaking again on a fragment already launched
// or hidden.
void DecayFragment::EnsureCached() {
    if (_cached) return;
    _cached = true;
    _transformCached = &transform();
    _rigidbodyCached = GetComponent<Rigidbody>();
    _colliderCached = GetComponent<Collider>();
    _meshRenderer = GetComponent<MeshRenderer>();
    FragmentBody::HoldStillOnWaking(_rigidbodyCached, "DecayFragment " + name());
}

void DecayFragment::Update() {
    if (_rigidbodyCached == nullptr) return;
    FragmentBody::ParkIfFallen(*_rigidbodyCached);
}

// Each contact costs one fixed step of health and jolts the rotation; the first contact that finds
// no health left peels. With health 1 and a step of 0.02 s that takes about 50 contacts, and two
// colliders touching at once halve the time.
void DecayFragment::OnContact() {
    if (!_canBePeeled || _config == nullptr) return;
    if (_currentHealthPoints > 0) {
        _currentHealthPoints -= Time::fixedDeltaTime();
        _transformCached->SetLocalEulerAngles(_transformCached->localEulerAngles() +
                                              Random::insideUnitSphere() *
                                                  _config->fragmentRotateOnHitAmount);
        return;
    }
    PeelOff();
}

// Draws fresh health on each call; without a config the fragment stays closed to contact, though
// PeelOff can still launch it.
void DecayFragment::EnablePeeling() {
    EnsureCached();
    if (_config == nullptr) return;
    _currentHealthPoints = Random::Range(_config->fragmentHealthPointsMin, _config->fragmentHealthPointsMax);
    _canBePeeled = true;
}

void DecayFragment::PeelOff() {
    EnsureCached();
    if (_rigidbodyCached == nullptr || IsPeeledOff()) return;
    // This marks the fragment as off, so it must precede Peeled: Decay's sweep may call PeelOff on
    // it again from inside that event.
    _rigidbodyCached->isKinematic = false;
    _rigidbodyCached->useGravity = true;
    if (_colliderCached != nullptr) _colliderCached->SetEnabled(false);
    if (_config != nullptr) {
        const float forward = _config->fragmentJumpAwayForwardForce;
        const float sides = _config->fragmentJumpAwaySidesForce;
        // VelocityChange ignores mass, so the config values are speeds: by default up to 1 against
        // the local forward and up to 0.5 either way sideways and vertically.
        _rigidbodyCached->AddForce(-_transformCached->forward() * Random::Range(0.0f, forward),
                                   ForceMode::VelocityChange);
        _rigidbodyCached->AddForce(_transformCached->right() * Random::Range(-sides, sides),
                                   ForceMode::VelocityChange);
        _rigidbodyCached->AddForce(_transformCached->up() * Random::Range(-sides, sides),
                                   ForceMode::VelocityChange);
        _rigidbodyCached->AddTorque(Random::insideUnitSphere() * _config->fragmentJumpAwayRotationForce,
                                    ForceMode::VelocityChange);
    }
    Removed.Raise();
    Peeled.Raise();
}

void DecayFragment::Hide() {
    EnsureCached();
    if (_meshRenderer != nullptr) _meshRenderer->SetEnabled(false);
    if (_colliderCached != nullptr) _colliderCached->SetEnabled(false);
    // Gravity stays off: the hidden piece stays where it was.
    if (_rigidbodyCached != nullptr) _rigidbodyCached->isKinematic = false;
    // Removed is not raised here. Decay hides fragments in its Start before counting, while its
    // total is still 0, so its handler ignores this event and the hidden fragments are left out of
    // the total.
    Peeled.Raise();
}

bool DecayFragment::IsPeeledOff() const {
    return _rigidbodyCached != nullptr && !_rigidbodyCached->isKinematic;
}

void DecayFragment::ChangeMaterial(Material* newMaterial) {
    EnsureCached();
    if (_meshRenderer != nullptr) _meshRenderer->SetSharedMaterial(newMaterial);
}
