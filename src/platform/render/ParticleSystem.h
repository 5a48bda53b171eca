#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

// One live particle, in the particle system's local space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 0.0f;
    float remainingLifetime = 0.0f;
    float size = 1.0f;
    Color color = Color::white;

    float age() const { return startLifetime - remainingLifetime; }
};

// A particle's start colour: one colour, or a random pick between two for each particle.
struct MinMaxGradient {
    enum class Mode { Color, TwoColors };
    Mode mode = Mode::Color;
    Color colorMin = Color::white;
    Color colorMax = Color::white;

    MinMaxGradient() = default;
    MinMaxGradient(const Color& color) : colorMin(color), colorMax(color) {}  // NOLINT: as Unity's
    MinMaxGradient(const Color& min, const Color& max)
        : mode(Mode::TwoColors), colorMin(min), colorMax(max) {}

    // The colour of a one-colour gradient.
    const Color& color() const { return colorMax; }
    // Between the two colours by t in 0..1; the one colour whatever t is.
    Color Evaluate(float t) const {
        return mode == Mode::TwoColors ? Color::Lerp(colorMin, colorMax, t) : colorMax;
    }
};

// A small effect such as sparks or foam: particles emitted over time and in bursts from a sphere or a cone,
// moving in a straight line under an optional share of gravity until their lifetime runs out. It steps in
// Update by Time::deltaTime(), with its own random sequence so an effect never shifts the game's.
class ParticleSystem : public Component {
public:
    struct MainModule {
        // Seconds of one emission cycle.
        float duration = 5.0f;
        bool loop = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        MinMaxGradient startColor;
        // Times Physics gravity, (0, -9.81, 0) in world space.
        float gravityModifier = 0.0f;
        int maxParticles = 1000;
        // Plays at Start, so code that adds the component may still configure it first.
        bool playOnAwake = true;
    };
    struct Burst {
        // Seconds into the cycle.
        float time = 0.0f;
        int count = 0;
    };
    struct EmissionModule {
        bool enabled = true;
        // Particles per second.
        float rateOverTime = 10.0f;
        std::vector<Burst> bursts;
    };
    enum class ShapeType { Sphere, Cone };
    struct ShapeModule {
        bool enabled = true;
        ShapeType shapeType = ShapeType::Cone;
        float radius = 1.0f;
        // Cone: degrees the edge directions lean out from +z.
        float angle = 25.0f;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    // With useAutoRandomSeed, each Play draws a seed from the game's Random, so a seeded game repeats.
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;

    // Starts a cycle from time 0; does nothing while already emitting.
    void Play();
    // Stops emitting; live particles play out.
    void Stop();
    // Removes every live particle.
    void Clear();
    // Emits count particles at once, playing or not, up to maxParticles.
    void Emit(int count);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    // Seconds into the current cycle.
    float time() const { return _time; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }

    // Advances by seconds; Update does this with the frame's delta time.
    void Simulate(float seconds);

    void Start() override;
    void Update() override;

private:
    void EmitFrom(int count, Random::State& random);
    void EmitInCycle(float from, float to, Random::State& random);

    std::vector<Particle> _particles;
    Random::State _random{};
    float _time = 0.0f;
    float _rateCarry = 0.0f;
    bool _playing = false;
    bool _emitting = false;
    bool _seeded = false;
};
