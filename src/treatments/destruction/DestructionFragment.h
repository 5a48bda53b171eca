#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Collider;
class Material;
class MeshRenderer;
class Rigidbody;
class SphereCollider;
class Transform;
struct DestructionConfig;

// One piece of a broken part of a tooth, knocked off by the destroyer after a short touch.
class DestructionFragment : public Component {
public:
    static inline Event<> Removed{"DestructionFragment.Removed"};
    Event<> Peeled{"DestructionFragment.Peeled"};

    void Inject(Container& container) override;
    void Awake() override;
    void OnTriggerEnter(Collider& other) override { Damage(); }
    void OnTriggerStay(Collider& other) override { Damage(); }

    void EnablePeeling();
    void Damage();
    // Launches a fragment that is still on; one already off is left alone.
    void PeelOff();
    // Parks a fragment that has broken off and fallen out of the world; true once it needs no more looks.
    bool ParkIfFallen();
    bool IsPeeledOff() const { return _peeled; }
    void OverrideMaterial(Material* newMaterial);
    void MultiplyColliderSize(float amount);
    Transform* GetTransformCached() const { return _transformCached; }

    bool canBePeeled() const { return _canBePeeled; }
    float health() const { return _health; }

private:
    // At the first of Awake or any operation, so the part may use a fragment that has not woken yet.
    void EnsureCached();

    DestructionConfig* _config = nullptr;
    Ref<Rigidbody> _rigidbodyCached;
    Ref<Transform> _transformCached;
    Ref<SphereCollider> _colliderCached;
    Ref<MeshRenderer> _meshRenderer;
    bool _canBePeeled = false;
    bool _peeled = false;
    float _health = 0;
    bool _cached = false;
};
