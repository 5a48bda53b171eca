/*
 * Wears a fragment down by contact time and then launches it as a physics body. Both trigger
 * callbacks feed Damage, which takes one fixed step off the health set by EnablePeeling and calls
 * PeelOff when nothing is left. PeelOff frees the body, pushes it and raises the events;
 * ParkIfFallen then watches the loose piece. Until EnablePeeling is called, touches do nothing.
 */
#include "treatments/destruction/DestructionFragment.h"

#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "treatments/FragmentBody.h"
#include "treatments/destruction/DestructionConfig.h"

void DestructionFragment::Inject(Container& container) {
    _config = container.Resolve<DestructionConfig>();
}

void DestructionFragment::Awake() {
    if (_config == nullptr) Log::Error("DestructionFragment " + name() + ": no DestructionConfig bound");
    EnsureCached();
}

void DestructionFragment::EnsureCached() {
    if (_cached) return;
    // Set before the lookups, so they run once; a component that is missing stays null and each
    // user checks for it.
    _cached = true;
    _transformCached = &transform();
    _rigidbodyCached = GetComponent<Rigidbody>();
    _colliderCached = GetComponent<SphereCollider>();
    _meshRenderer = GetComponent<MeshRenderer>();
    FragmentBody::HoldStillOnWaking(_rigidbodyCached, "DestructionFragment " + name());
}

bool DestructionFragment::ParkIfFallen() {
    // A fragment still in place counts as done here, so a caller has to ask again once it has
    // peeled.
    if (!_peeled || _rigidbodyCached == nullptr) return true;
    return FragmentBody::ParkIfFallen(*_rigidbodyCached);
}

void DestructionFragment::EnablePeeling() {
    EnsureCached();
    _canBePeeled = true;
    _peeled = false;
    if (_config != nullptr) _health = _config->toBeRemovedFragmentHealth;
}

void DestructionFragment::Damage() {
    if (!_canBePeeled || _peeled) return;
    // Health is in seconds of contact: 0.1 with a 0.02 s step lasts about five calls. Each
    // touching collider makes its own call, so two wear it down twice as fast.
    _health -= Time::fixedDeltaTime();
    if (_health <= 0) PeelOff();
}

void DestructionFragment::PeelOff() {
    EnsureCached();
    if (_peeled) return;
    // Set before the events go out, so a handler that calls back into PeelOff returns at once.
    _peeled = true;
    if (_rigidbodyCached != nullptr) {
        // A kinematic body ignores forces, so it is released before the pushes below.
        _rigidbodyCached->isKinematic = false;
        _rigidbodyCached->useGravity = true;
    }
    if (_colliderCached != nullptr) _colliderCached->SetEnabled(false);
    // Knocked pieces fly straight: no spin, unlike the carved ones.
    if (_config != nullptr && _rigidbodyCached != nullptr) {
        const float forward = _config->fragmentJumpAwayForwardForce;
        const float sides = _config->fragmentJumpAwaySidesForce;
        _rigidbodyCached->AddForce(-_transformCached->forward() * Random::Range(0.0f, forward),
                                   ForceMode::VelocityChange);
        _rigidbodyCached->AddForce(_transformCached->right() * Random::Range(-sides, sides),
                                   ForceMode::VelocityChange);
        _rigidbodyCached->AddForce(_transformCached->up() * Random::Range(-sides, sides),
                                   ForceMode::VelocityChange);
    }
    Removed.Raise();
    Peeled.Raise();
}

void DestructionFragment::OverrideMaterial(Material* newMaterial) {
    EnsureCached();
    if (_meshRenderer != nullptr) _meshRenderer->SetSharedMaterial(newMaterial);
}

void DestructionFragment::MultiplyColliderSize(float amount) {
    EnsureCached();
    // Scales the current radius, so calls compound: 0.5 twice leaves a quarter.
    if (_colliderCached != nullptr) _colliderCached->SetRadius(_colliderCached->radius() * amount);
}
