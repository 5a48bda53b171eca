#include "treatments/sharpening/SharpeningFragment.h"

#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "treatments/FragmentBody.h"
#include "treatments/sharpening/Sharpening.h"
#include "treatments/sharpening/SharpeningConfig.h"

void SharpeningFragment::Inject(Container& container) {
    _config = container.Resolve<SharpeningConfig>();
}

void SharpeningFragment::Awake() {
    if (_config == nullptr) Log::Error("SharpeningFragment " + name() + ": no SharpeningConfig bound");
    EnsureCached();
}

void SharpeningFragment::EnsureCached() {
    if (_cached) return;
    _cached = true;
    _transformCached = &transform();
    _rigidbodyCached = GetComponent<Rigidbody>();
    _colliderCached = GetComponent<SphereCollider>();
    _meshRenderer = GetComponent<MeshRenderer>();
    FragmentBody::HoldStillOnWaking(_rigidbodyCached, "SharpeningFragment " + name());
}

void SharpeningFragment::Update() {
    if (!_peeled || _rigidbodyCached == nullptr) return;
    FragmentBody::ParkIfFallen(*_rigidbodyCached);
}

void SharpeningFragment::EnablePeeling(bool shouldBePeeled) {
    EnsureCached();
    _peeled = false;
    _canBePeeled = true;
    _shouldBePeeled = shouldBePeeled;
    if (_config != nullptr)
        _health = shouldBePeeled ? _config->toBeRemovedFragmentHealth : _config->toStayFragmentHealth;
}

void SharpeningFragment::Damage() {
    if (!_canBePeeled || _peeled) return;
    _health -= Time::fixedDeltaTime();
    if (_health <= 0) PeelOff();
}

void SharpeningFragment::PeelOff() {
    EnsureCached();
    if (_peeled) return;
    _peeled = true;
    if (_rigidbodyCached != nullptr) {
        _rigidbodyCached->isKinematic = false;
        _rigidbodyCached->useGravity = true;
    }
    if (_colliderCached != nullptr) _colliderCached->SetEnabled(false);
    if (_config != nullptr && _rigidbodyCached != nullptr) {
        const float forward = _config->fragmentJumpAwayForwardForce;
        const float sides = _config->fragmentJumpAwaySidesForce;
        _rigidbodyCached->AddForce(-_transformCached->forward() * Random::Range(0.0f, forward),
                                   ForceMode::VelocityChange);
        _rigidbodyCached->AddForce(_transformCached->right() * Random::Range(-sides, sides),
                                   ForceMode::VelocityChange);
        _rigidbodyCached->AddForce(_transformCached->up() * Random::Range(-sides, sides),
                                   ForceMode::VelocityChange);
        _rigidbodyCached->AddTorque(Random::insideUnitSphere() * _config->fragmentJumpAwayRotationForce,
                                    ForceMode::VelocityChange);
    }
    Removed.Raise(_shouldBePeeled);
    Peeled.Raise();
}

bool SharpeningFragment::TestForHangingInAir() {
    EnsureCached();
    if (_peeled || !_shouldBePeeled || _colliderCached == nullptr) return false;
    // Most fragments stand among enough carvable neighbours, which the world's query would find too: each
    // is put to that query's own test, so counting them is never more than the query counts. Only when
    // they fall short is the world asked, which also counts whatever else is in reach.
    const Vector3 centre = SupportCentre();
    const float reach = 2 * SupportRadius();
    const int mask = 1 << gameObject().layer;
    int support = 0;
    for (SharpeningFragment* neighbour : _neighbours) {
        if (neighbour == nullptr || neighbour == this || neighbour->_peeled || !neighbour->_shouldBePeeled ||
            neighbour->_shape.get() != _shape.get() || neighbour->_colliderCached == nullptr)
            continue;
        if (!Physics::OverlapsSphere(*neighbour->_colliderCached, centre, reach, mask)) continue;
        if (++support >= supportingNeighbours) return false;
    }
    if (CountSupport(supportingNeighbours) >= supportingNeighbours) return false;
    PeelOff();
    return true;
}

int SharpeningFragment::CountSupport(int atMost) const {
    if (_colliderCached == nullptr) return 0;
    // Only the fragment layer: the file itself, pressed against the piece, must not count as holding it up.
    const int mask = 1 << gameObject().layer;
    int support = 0;
    for (Collider* collider : Physics::OverlapSphere(SupportCentre(), 2 * SupportRadius(), mask)) {
        if (collider == _colliderCached.get()) continue;
        const auto* neighbour = collider->GetComponent<SharpeningFragment>();
        // A piece of another tooth, or of the new shape, holds nothing of this shape up.
        if (neighbour != nullptr &&
            (neighbour->_peeled || !neighbour->_shouldBePeeled || neighbour->_shape.get() != _shape.get()))
            continue;
        if (++support >= atMost) break;
    }
    return support;
}

void SharpeningFragment::SetNeighbours(std::vector<Ref<SharpeningFragment>> neighbours) {
    _neighbours = std::move(neighbours);
}

void SharpeningFragment::SetShape(Sharpening* shape) {
    _shape = shape;
}

Vector3 SharpeningFragment::SupportCentre() const {
    if (_meshRenderer != nullptr) return _meshRenderer->bounds().center;
    return transform().position();
}

float SharpeningFragment::SupportRadius() const {
    if (_colliderCached == nullptr) return 0;
    const Vector3 scale = transform().lossyScale();
    return _colliderCached->radius() * Mathf::Max(scale.x, Mathf::Max(scale.y, scale.z));
}

void SharpeningFragment::OverrideMaterial(Material* newMaterial) {
    EnsureCached();
    if (_meshRenderer != nullptr) _meshRenderer->SetSharedMaterial(newMaterial);
}

void SharpeningFragment::MultiplyColliderSize(float amount) {
    EnsureCached();
    if (_colliderCached != nullptr) _colliderCached->SetRadius(_colliderCached->radius() * amount);
}
