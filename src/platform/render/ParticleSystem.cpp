#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace {

constexpr float gravity = -9.81f;

// Runs draw with the system's own sequence in place of the game's, and puts the game's back.
template <class Draw>
void WithRandom(Random::State& state, Draw&& draw) {
    Random::State game = Random::state();
    Random::state(state);
    draw();
    state = Random::state();
    Random::state(game);
}

Random::State SeededState(uint32_t seed) {
    Random::State game = Random::state();
    Random::InitState(seed);
    Random::State seeded = Random::state();
    Random::state(game);
    return seeded;
}

}  // namespace

void ParticleSystem::Start() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::Play() {
    if (_emitting) return;
    uint32_t seed = useAutoRandomSeed ? static_cast<uint32_t>(Random::Range(0, 0x7fffffff)) : randomSeed;
    _random = SeededState(seed);
    _seeded = true;
    _time = 0.0f;
    _rateCarry = 0.0f;
    _playing = true;
    _emitting = true;
    SetUpdateAsleep(false);
}

void ParticleSystem::Stop() {
    _emitting = false;
    _playing = false;
    _time = 0.0f;
}

void ParticleSystem::Clear() {
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    if (!_seeded) {
        _random =
            SeededState(useAutoRandomSeed ? static_cast<uint32_t>(Random::Range(0, 0x7fffffff)) : randomSeed);
        _seeded = true;
    }
    EmitFrom(count, _random);
}

void ParticleSystem::EmitFrom(int count, Random::State& random) {
    count = std::min(count, std::max(main.maxParticles, 0) - particleCount());
    if (count <= 0) return;
    WithRandom(random, [&] {
        for (int i = 0; i < count; ++i) {
            Particle p;
            Vector3 direction = Vector3::forward;
            if (shape.enabled && shape.shapeType == ShapeType::Sphere) {
                p.position = Random::insideUnitSphere() * shape.radius;
                direction = Random::onUnitSphere();
            } else if (shape.enabled) {
                Vector2 disc = Random::insideUnitCircle();
                float lean = Mathf::Sin(shape.angle * Mathf::Deg2Rad);
                p.position = Vector3(disc.x, disc.y, 0.0f) * shape.radius;
                direction = Vector3(disc.x * lean, disc.y * lean, Mathf::Cos(shape.angle * Mathf::Deg2Rad))
                                .normalized();
            }
            p.velocity = direction * main.startSpeed;
            p.startLifetime = p.remainingLifetime = main.startLifetime;
            p.size = main.startSize;
            // Only a two-colour start draws for it, so a one-colour effect keeps its sequence.
            p.color = main.startColor.mode == MinMaxGradient::Mode::TwoColors
                          ? main.startColor.Evaluate(Random::value())
                          : main.startColor.color();
            _particles.push_back(p);
        }
    });
    SetUpdateAsleep(false);
}

// Bursts whose time lies in [from, to), and the steady rate over that span.
void ParticleSystem::EmitInCycle(float from, float to, Random::State& random) {
    if (!emission.enabled) return;
    int count = 0;
    for (const Burst& burst : emission.bursts) {
        if (burst.time >= from && burst.time < to) count += burst.count;
    }
    _rateCarry += std::max(emission.rateOverTime, 0.0f) * (to - from);
    int steady = static_cast<int>(_rateCarry);
    _rateCarry -= static_cast<float>(steady);
    EmitFrom(count + steady, random);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    // Most effects sit idle most of the time: nothing to age, move or emit, so not even the pull is worked out.
    if (_particles.empty() && !_emitting) {
        _playing = false;
        // Until Play or Emit: an idle effect's Update would only come back here.
        SetUpdateAsleep(true);
        return;
    }
    // A tolerance so that a lifetime of whole frames ends on its last frame despite rounding.
    for (Particle& p : _particles) p.remainingLifetime -= seconds;
    std::erase_if(_particles, [](const Particle& p) { return p.remainingLifetime <= 1e-5f; });
    Vector3 pull = transform().InverseTransformDirection(Vector3(0, gravity * main.gravityModifier, 0));
    for (Particle& p : _particles) {
        p.velocity += pull * seconds;
        p.position += p.velocity * seconds;
    }

    if (!_emitting) {
        if (_particles.empty()) _playing = false;
        return;
    }
    float duration = std::max(main.duration, 0.0001f);
    float remaining = seconds;
    while (remaining > 0.0f && _emitting) {
        float step = std::min(remaining, duration - _time);
        EmitInCycle(_time, _time + step, _random);
        _time += step;
        remaining -= step;
        if (_time >= duration - 1e-6f) {
            if (main.loop) {
                _time = 0.0f;
            } else {
                _time = duration;
                _emitting = false;
            }
        }
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}
