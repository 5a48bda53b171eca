/*
 * Declares the swing's rates and the state behind it: the rest angles, the running phase and the
 * tool flag.
 */
#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

// Swings the uvula, faster while the tool works.
class UvulaMover : public Component {
public:
    static constexpr float amplitude = 2;
    // Phase speeds in radians per second: a full swing takes about 2.1 s when idle and 0.42 s
    // while the tool works.
    static constexpr float idleRate = 3;
    static constexpr float workingRate = 15;

    float amplitudeMultiplier = 1;

    void Awake() override;
    void Update() override;

private:
    Vector3 _startEulerAngles = Vector3::zero;
    float _timer = 0;
    bool _toolWorking = false;
    std::vector<Subscription> _subscriptions;
};
