#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

// Bobs the face up and down as if the client were breathing. The teeth go with the face and the tool does
// not, so the bob is kept to a few hundredths of an incisor's height: a held tool stays on its spot.
class FaceFakeBreathe : public Component {
public:
    static constexpr float amplitude = 0.004f;
    static constexpr float idleRate = 1.5f;
    static constexpr float workingRate = 1.5f;

    void Awake() override;
    void Update() override;

private:
    Vector3 _startPosition = Vector3::zero;
    float _timer = 0;
    bool _toolWorking = false;
    std::vector<Subscription> _subscriptions;
};
