/*
 * Hides a grill fragment until a contact or the grill's sweep brings it on, then eases it from a
 * displaced, shrunken, randomly turned pose back to its place. The collider doubles as the state:
 * enabled means still to be coated, disabled means on or in flight. SprayIn switches it off and
 * raises Peeled, which GoldenGrills counts, and Update runs the flight from then on.
 */
#include "treatments/grills/GoldenGrillsFragment.h"

#include "economy/SkinsController.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "treatments/grills/GoldenGrillsConfig.h"

void GoldenGrillsFragment::Inject(Container& container) {
    _config = container.Resolve<GoldenGrillsConfig>();
}

void GoldenGrillsFragment::Awake() {
    if (_config == nullptr) Log::Error("GoldenGrillsFragment " + name() + ": no GoldenGrillsConfig bound");
    EnsureCached();
}

// The body runs once: a second pass would switch off the renderer of a fragment sprayed before its
// own Awake.
void GoldenGrillsFragment::EnsureCached() {
    if (_cached) return;
    _cached = true;
    _transformCached = &transform();
    _colliderCached = GetComponent<Collider>();
    _meshRenderer = GetComponent<MeshRenderer>();
    // Its place, also for a fragment that never flies: the flight below then keeps it there.
    _startingPosition = _transformCached->localPosition();
    if (_meshRenderer != nullptr) _meshRenderer->SetEnabled(false);
    if (_colliderCached != nullptr) {
        _colliderCached->SetIsTrigger(true);
    } else {
        Log::Error("GoldenGrillsFragment " + name() + ": no Collider on the fragment");
    }
}

void GoldenGrillsFragment::OnTriggerEnter(Collider&) {
    if (_canBePeeled) SprayIn();
}

void GoldenGrillsFragment::EnablePeeling() {
    EnsureCached();
    _canBePeeled = true;
}

// Answers false until the collider is cached, so a fragment that has not woken counts as still to
// be coated.
bool GoldenGrillsFragment::IsPainted() const {
    return _colliderCached != nullptr && !_colliderCached->enabled();
}

void GoldenGrillsFragment::SprayIn() {
    EnsureCached();
    if (_colliderCached == nullptr || !_colliderCached->enabled()) return;
    _startingPosition = _transformCached->localPosition();
    const float distance = _config != nullptr ? _config->flyInDistance : 0;
    _transformCached->SetLocalPosition(_startingPosition + Vector3::back * distance);
    _transformCached->SetLocalScale(Vector3::zero);
    _transformCached->SetLocalRotation(Random::rotationUniform());
    // Must come before Peeled: GoldenGrills may answer that event by calling SprayIn on its whole
    // list, this fragment included, and the disabled collider makes the nested call return at
    // once.
    _colliderCached->SetEnabled(false);
    if (_meshRenderer != nullptr) {
        // The skin of this moment: a skin changed during the coating shows on the fragments sprayed after.
        if (SkinsController* skins = SkinsController::instance) {
            if (Material* material = skins->GetCurrentToothMaterial())
                _meshRenderer->SetSharedMaterial(material);
        }
        _meshRenderer->SetEnabled(true);
    }
    Removed.Raise();
    Peeled.Raise();
}

void GoldenGrillsFragment::Update() {
    if (_config == nullptr || !IsPainted()) return;
    const float dt = Time::deltaTime();
    Transform& t = *_transformCached;
    // Each frame closes a share of the remaining gap, so the motion slows towards the end: at
    // flySpeed 8 and a frame of 0.02 s, a gap of 1 becomes 0.84, then about 0.71.
    t.SetLocalPosition(Vector3::Lerp(t.localPosition(), _startingPosition, dt * _config->flySpeed));
    t.SetLocalScale(Vector3::Lerp(t.localScale(), Vector3::one, dt * _config->growSpeed));
    t.SetLocalRotation(Quaternion::Lerp(t.localRotation(), Quaternion::identity, dt * _config->rotateSpeed));
}

void GoldenGrillsFragment::Hide() {
    EnsureCached();
    if (_meshRenderer != nullptr) _meshRenderer->SetEnabled(false);
}
