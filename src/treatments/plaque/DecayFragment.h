#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Collider;
class Material;
class MeshRenderer;
class Rigidbody;
class Transform;
struct DecayConfig;

// One piece of a tooth's plaque that a tool scrapes off.
class DecayFragment : public Component {
public:
    static inline Event<> Removed{"DecayFragment.Removed"};
    // When this fragment flies off or is hidden.
    Event<> Peeled{"DecayFragment.Peeled"};

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override { OnContact(); }
    void OnTriggerStay(Collider& other) override { OnContact(); }

    void EnablePeeling();
    // Launches a fragment that is still on; one already off is left alone.
    void PeelOff();
    // Takes the fragment out of sight and reach where it is, as if it had never been there.
    void Hide();
    bool IsPeeledOff() const;
    void ChangeMaterial(Material* newMaterial);
    Transform* GetTransformCached() const { return _transformCached; }

    bool canBePeeled() const { return _canBePeeled; }
    float currentHealthPoints() const { return _currentHealthPoints; }

private:
    void OnContact();
    // At the first of Awake or any operation, so the crust may use a fragment that has not woken yet.
    void EnsureCached();

    DecayConfig* _config = nullptr;
    Ref<Rigidbody> _rigidbodyCached;
    Ref<Transform> _transformCached;
    Ref<Collider> _colliderCached;
    Ref<MeshRenderer> _meshRenderer;
    bool _canBePeeled = false;
    float _currentHealthPoints = 0;
    bool _cached = false;
};
