#pragma once

#include "platform/math/Color.h"

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Scene-wide lighting settings: the ambient light that lights every surface, and the fog.
class RenderSettings {
public:
    static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    static inline float ambientIntensity = 1.0f;
    static inline bool fog = false;
    static inline Color fogColor = Color::gray;
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;

    // Back to the defaults above: tests and a second boot.
    static void Reset() {
        ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
        ambientIntensity = 1.0f;
        fog = false;
        fogColor = Color::gray;
        fogMode = FogMode::ExponentialSquared;
        fogDensity = 0.01f;
        fogStartDistance = 0.0f;
        fogEndDistance = 300.0f;
    }
};
