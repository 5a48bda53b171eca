#pragma once

#include "platform/events/Event.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Collider;
class Transform;
struct WaterConfig;

// One blob of water: it bobs on its own noise track until the suction tip touches it once, then sinks a
// little and shrinks to nothing.
class WaterFragment : public Component {
public:
    Event<> Sucked{"WaterFragment.Sucked"};

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    void EnableSucking();
    // Sucks the blob; one already sucked is left alone, so it never counts twice.
    void PeelOff();
    bool IsSucked() const { return _sucked; }

    bool canBeSucked() const { return _canBeSucked; }
    Vector3 startingPosition() const { return _startingPosition; }
    Vector3 startingScale() const { return _startingScale; }
    Vector3 bigScale() const { return _bigScale; }

private:
    // At the first of Awake or any operation, so the water may use a blob that has not woken yet.
    void EnsureCached();
    void Bob();
    void Sink();

    WaterConfig* _config = nullptr;
    Ref<Transform> _transformCached;
    Ref<Collider> _colliderCached;
    bool _canBeSucked = false;
    Vector3 _startingPosition;
    float _shakeDisplacement = 0;
    Vector3 _startingScale = Vector3::one;
    Vector3 _bigScale = Vector3::one;
    bool _sucked = false;
    bool _cached = false;
    bool _setUp = false;
};
