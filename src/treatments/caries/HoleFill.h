#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Collider;
class Transform;
struct HoleConfig;

// One filling spot of a cavity, where a blob of filling grows under the tool once the cavity is clean.
class HoleFill : public Component {
public:
    // Once, when the spot is filled enough to count.
    Event<> Filled{"HoleFill.Filled"};

    // The filling blob that grows.
    Ref<Transform> fillTransform;

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override { OnContact(); }
    void OnTriggerStay(Collider& other) override { OnContact(); }

    void MarkAsReady() { _readyToFill = true; }
    void Hide();

    float currentFillAmount() const { return _currentFillAmount; }
    bool readyToFill() const { return _readyToFill; }
    bool filled() const { return _removed; }

private:
    static constexpr float _targetScale = 0.2f;

    void OnContact();
    void SetBlobScale(float scale);

    HoleConfig* _config = nullptr;
    Ref<Collider> _collider;
    float _currentFillAmount = 0;
    bool _removed = false;
    bool _readyToFill = false;
};
