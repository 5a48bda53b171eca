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
    // A neighbour whose collider just touches the test's sphere holds the fragment up. Laid out on a
    // lattice, such neighbours sit exactly on the sphere, where the rounding of world positions would let
    // them in or out as the tooth moves with the face; the sphere is widened by this share of its radius,
    // which lets every one of them in and no farther one.
    static constexpr float touchingShare = 1e-4f;

    void Inject(Container& container) override;
    void Awake() override;
    void OnTriggerEnter(Collider& other) override { Damage(); }
    void OnTriggerStay(Collider& other) override { Damage(); }

    void EnablePeeling(bool shouldBePeeled);
    void Damage();
    // Launches a fragment that is still on; one already off is left alone.
    void PeelOff();
    // Parks a fragment that has broken off and fallen out of the world; true once it needs no more looks.
    bool ParkIfFallen();
    // Drops a carvable fragment that too few carvable neighbours of its own shape hold up; true if it did.
    bool TestForHangingInAir();
    // Asks the world once which colliders hold this fragment up. Its pieces sit still on their tooth while
    // it is carved, so what holds it up later is this less what has broken off since. Enabling peeling or
    // resizing the collider has it asked again.
    void FindSupport();
    // What holds it up as its shape found it for all its fragments at once: carvable fragments of the
    // shape, and how many other colliders on its layer.
    void SetSupport(std::vector<Ref<SharpeningFragment>> support, int looseSupport);
    // The carvable pieces of its own shape that held it up when its support was found; those broken off
    // since are still listed.
    const std::vector<Ref<SharpeningFragment>>& support() const { return _support; }
    int looseSupport() const { return _looseSupport; }

    // Where the island test looks from and how far (touching included), and where its own collider is for a
    // neighbour's test.
    struct Reach {
        Vector3 centre;
        float radius = 0;
        Vector3 colliderCentre;
        float colliderRadius = 0;
        // The collider is in the world, where a query can find it.
        bool findable = false;
    };
    Reach GetReach();
    bool IsPeeledOff() const { return _peeled; }
    void OverrideMaterial(Material* newMaterial);
    void MultiplyColliderSize(float amount);
    Transform* GetTransformCached() const { return _transformCached; }
    // The shape whose carvable fragments count as this one's support, and the fragment's first place among
    // that shape's carvable fragments (-1 for one of the new shape).
    void SetShape(Sharpening* shape, int place = -1);
    Sharpening* shape() const { return _shape; }
    int placeInShape() const { return _place; }
    // Where the island test looks from, and how far the fragment reaches in the world.
    Vector3 SupportCentre() const;
    float SupportRadius() const;
    // The radius of the island test's sphere: twice the fragment's, and a touch.
    float TestRadius() const;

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
    int _place = -1;
    std::vector<Ref<SharpeningFragment>> _support;
    // Colliders on the fragment layer that are no fragment of a shape (as a plaque crust) but hold it up.
    int _looseSupport = 0;
    bool _supportFound = false;
    bool _shouldBePeeled = false;
    bool _canBePeeled = false;
    bool _peeled = false;
    float _health = 0;
    bool _cached = false;
};
