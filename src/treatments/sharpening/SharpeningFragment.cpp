/*
 * Handles a single piece of the tooth: it wears down under the file's touch, breaks loose, and can
 * tell whether enough neighbours still hold it. EnablePeeling arms it and sets its health, trigger
 * contacts drain that health through Damage, and PeelOff launches it and reports the break. The
 * shape normally supplies the support list through SetSupport, and TestForHangingInAir counts what
 * is left of it; without such a list the fragment asks the world itself.
 */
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

bool SharpeningFragment::ParkIfFallen() {
    // A piece still on, or one without a body, has nothing to park, so it is reported as needing
    // no more looks.
    if (!_peeled || _rigidbodyCached == nullptr) return true;
    return FragmentBody::ParkIfFallen(*_rigidbodyCached);
}

void SharpeningFragment::EnablePeeling(bool shouldBePeeled) {
    EnsureCached();
    _peeled = false;
    _canBePeeled = true;
    _shouldBePeeled = shouldBePeeled;
    // Support found earlier left out pieces that were off then, so it must be found anew.
    _supportFound = false;
    if (_config != nullptr)
        _health = shouldBePeeled ? _config->toBeRemovedFragmentHealth : _config->toStayFragmentHealth;
}

void SharpeningFragment::Damage() {
    if (!_canBePeeled || _peeled) return;
    // Health is contact time: 0.1 at a physics step of 0.02 lasts about five steps. Each touching
    // collider drains it separately.
    _health -= Time::fixedDeltaTime();
    if (_health <= 0) PeelOff();
}

void SharpeningFragment::PeelOff() {
    EnsureCached();
    if (_peeled) return;
    // Set before the events below, as their listeners may test neighbours or call PeelOff again.
    _peeled = true;
    if (_rigidbodyCached != nullptr) {
        _rigidbodyCached->isKinematic = false;
        _rigidbodyCached->useGravity = true;
    }
    // From here on the file no longer touches the piece, and overlap queries no longer find it.
    if (_colliderCached != nullptr) _colliderCached->SetEnabled(false);
    if (_config != nullptr && _rigidbodyCached != nullptr) {
        const float forward = _config->fragmentJumpAwayForwardForce;
        const float sides = _config->fragmentJumpAwaySidesForce;
        // The push goes against the piece's forward axis, while the sideways and upward ones may
        // go either way.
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
    // The shape's listener may drop further pieces before this returns, so the piece's own state
    // has to be complete by now.
    Peeled.Raise();
}

bool SharpeningFragment::TestForHangingInAir() {
    EnsureCached();
    if (_peeled || !_shouldBePeeled || _colliderCached == nullptr) return false;
    if (!_supportFound) FindSupport();
    // Loose colliders count first, then neighbours still on, up to the needed ten. With 2 loose
    // ones and 8 neighbours the piece stays; when one neighbour breaks off, 9 are left and it
    // drops.
    int support = _looseSupport;
    for (SharpeningFragment* neighbour : _support) {
        if (support >= supportingNeighbours) break;
        if (neighbour != nullptr && !neighbour->_peeled) ++support;
    }
    if (support >= supportingNeighbours) return false;
    PeelOff();
    return true;
}

void SharpeningFragment::FindSupport() {
    EnsureCached();
    _supportFound = true;
    _support.clear();
    _looseSupport = 0;
    if (_colliderCached == nullptr) return;
    // Only the fragment layer: the file itself, pressed against the piece, must not count as holding it up.
    const int mask = 1 << gameObject().layer;
    for (Collider* collider : Physics::OverlapSphere(SupportCentre(), TestRadius(), mask)) {
        // The sphere is centred on the piece, so the query can return its own collider too.
        if (collider == _colliderCached.get()) continue;
        auto* neighbour = collider->GetComponent<SharpeningFragment>();
        if (neighbour == nullptr) {
            ++_looseSupport;
            continue;
        }
        // A piece of another tooth, or of the new shape, holds nothing of this shape up.
        if (neighbour->_peeled || !neighbour->_shouldBePeeled || neighbour->_shape.get() != _shape.get())
            continue;
        _support.emplace_back(neighbour);
    }
}

void SharpeningFragment::SetSupport(std::vector<Ref<SharpeningFragment>> support, int looseSupport) {
    _support = std::move(support);
    _looseSupport = looseSupport;
    _supportFound = true;
}

SharpeningFragment::Reach SharpeningFragment::GetReach() {
    EnsureCached();
    Reach reach;
    reach.centre = SupportCentre();
    reach.radius = TestRadius();
    // Without a collider the reach keeps `findable` false, so the piece is no support for others.
    if (_colliderCached == nullptr) return reach;
    const SphereCollider& collider = *_colliderCached;
    const Vector3 scale = transform().lossyScale();
    reach.colliderCentre = transform().TransformPoint(collider.center());
    // As the world sizes the sphere.
    reach.colliderRadius = Mathf::Abs(collider.radius()) *
                           Mathf::Max({Mathf::Abs(scale.x), Mathf::Abs(scale.y), Mathf::Abs(scale.z)});
    // Follows what an overlap query would return, so that the shape's own search agrees with
    // FindSupport.
    reach.findable = collider.isActiveAndEnabled() && (!collider.isTrigger() || Physics::queriesHitTriggers);
    return reach;
}

void SharpeningFragment::SetShape(Sharpening* shape, int place) {
    _shape = shape;
    _place = place;
}

Vector3 SharpeningFragment::SupportCentre() const {
    if (_meshRenderer != nullptr) return _meshRenderer->bounds().center;
    return transform().position();
}

float SharpeningFragment::TestRadius() const {
    // A fragment of radius 0.5 looks 1.0001 far: twice its radius, widened by the touching share.
    return 2 * SupportRadius() * (1 + touchingShare);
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
    // The test radius follows the collider's radius, so support found with the old size no longer
    // holds.
    _supportFound = false;
}
