#pragma once

#include "platform/events/Event.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Collider;
class MeshRenderer;
class Transform;
struct GoldenGrillsConfig;

// One bit of a tooth's grill coating. It waits hidden in its place until the spray touches it, then flies in
// from behind, grows and turns into its place in the tooth skin's material. It counts as on once its
// collider is off.
class GoldenGrillsFragment : public Component {
public:
    static inline Event<> Removed{"GoldenGrillsFragment.Removed"};
    // When this fragment starts flying in.
    Event<> Peeled{"GoldenGrillsFragment.Peeled"};

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    void EnablePeeling();
    // Sends a fragment that is not on yet flying in; one already on is left alone.
    void SprayIn();
    bool IsPainted() const;
    void Hide();

    bool canBePeeled() const { return _canBePeeled; }
    Vector3 startingPosition() const { return _startingPosition; }

private:
    // At the first of Awake or any operation, so the grill may use a fragment that has not woken yet.
    void EnsureCached();

    GoldenGrillsConfig* _config = nullptr;
    Ref<Transform> _transformCached;
    Ref<Collider> _colliderCached;
    Ref<MeshRenderer> _meshRenderer;
    Vector3 _startingPosition;
    bool _canBePeeled = false;
    bool _cached = false;
};
