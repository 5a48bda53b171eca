#include "economy/StudioUpgradedGodRay.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Transform.h"

void StudioUpgradedGodRay::Update() {
    // About the back axis, -z: the rays turn clockwise as the player sees them.
    transform().Rotate(Vector3(0, 0, -1) * (rotationSpeed * Time::deltaTime()));
    const float scale = 1 + scaleAmplitude * std::sin(scaleFrequency * Time::time());
    transform().SetLocalScale(Vector3::one * scale);
}
