#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

struct FacesConfig;

// Twitches the jaw with the client's stress, never beyond the stress the face was set up with.
class JawStressMover : public Component {
public:
    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;

    void SetMaxStressLevel(float stress) { _maxStressLevel = stress; }

    float maxStressLevel() const { return _maxStressLevel; }
    float currentStressLevel() const { return _currentStressLevel; }

private:
    FacesConfig* _config = nullptr;
    Ref<Transform> _transformCached;
    float _maxStressLevel = 0;
    float _currentStressLevel = 0;
    std::vector<Subscription> _subscriptions;
};
