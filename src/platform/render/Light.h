#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

enum class LightType { Directional, Point, Spot };

// A light source: directional lights shine along the transform's forward, point and spot lights from its
// position out to their range.
class Light : public Component {
public:
    ~Light() override;

    // Enabled lights on active objects, in the order they were enabled.
    static const std::vector<Light*>& allLights() { return _enabled; }

    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.0f;
    float range = 10.0f;
    // Full cone angle in degrees.
    float spotAngle = 30.0f;
    bool shadows = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Light*> _enabled;
};
