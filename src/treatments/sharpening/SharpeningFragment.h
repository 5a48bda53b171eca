#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Collider;
class Material;
class MeshRenderer;
class Rigidbody;
class Sharpening;
class SphereCollider;
class Transform;
struct SharpeningConfig;

// One piece of a misshapen tooth that the file grinds away: a carvable one after a short touch, one of
// the new shape only after a longer one.
class SharpeningFragment : public Component {
public:
    // Every break; false when the piece belonged to the new shape.
    static inline Event<bool> Removed{"SharpeningFragment.Removed"};
    Event<> Peeled{"SharpeningFragment.Peeled"};

    // The fewest carvable neighbours within twice its radius that hold a carvable fragment up.
    static constexpr int supportingNeighbours = 10;

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override { Damage(); }
    void OnTriggerStay(Collider& other) override { Damage(); }

    void EnablePeeling(bool shouldBePeeled);
    void Damage();
    // Launches a fragment that is still on; one already off is left alone.
    void PeelOff();
    // Drops a carvable fragment that too few carvable neighbours of its own shape hold up; true if it did.
    bool TestForHangingInAir();
    // The carvable fragments of its shape that may hold it up, looked at before the world is asked.
    void SetNeighbours(std::vector<Ref<SharpeningFragment>> neighbours);
    // The colliders holding it up, as the world's overlap query finds them, counted up to `atMost`.
    int CountSupport(int atMost) const;
    bool IsPeeledOff() const { return _peeled; }
    void OverrideMaterial(Material* newMaterial);
    void MultiplyColliderSize(float amount);
    Transform* GetTransformCached() const { return _transformCached; }
    // The shape whose carvable fragments count as this one's support.
    void SetShape(Sharpening* shape);
    // Where the island test looks from, and how far the fragment reaches in the world.
    Vector3 SupportCentre() const;
    float SupportRadius() const;

    bool shouldBePeeled() const { return _shouldBePeeled; }
    bool canBePeeled() const { return _canBePeeled; }
    float health() const { return _health; }

private:
    // At the first of Awake or any operation, so the shape may use a fragment that has not woken yet.
    void EnsureCached();

    SharpeningConfig* _config = nullptr;
    Ref<Rigidbody> _rigidbodyCached;
    Ref<Transform> _transformCached;
    Ref<SphereCollider> _colliderCached;
    Ref<MeshRenderer> _meshRenderer;
    Ref<Sharpening> _shape;
    std::vector<Ref<SharpeningFragment>> _neighbours;
    bool _shouldBePeeled = false;
    bool _canBePeeled = false;
    bool _peeled = false;
    float _health = 0;
    bool _cached = false;
};
