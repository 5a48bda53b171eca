/*
 * Runs particle systems frame by frame and checks how many particles live, where they start and
 * when a system counts as playing. Tests take a quiet system from AddSystem, switch on what they
 * need, then Play or Emit and step the harness. Exact counts rely on a step of 1/60 second, so 30
 * steps make up the half-second lifetime that AddSystem sets.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MathTestHelpers.h"
#include "platform/math/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // Gives a system that emits nothing by itself: no automatic play, no loop and a rate of zero.
    // Particles then come just from what the test adds. Tests adjust it before the first Step,
    // since playOnAwake takes effect at Start.
    ParticleSystem& AddSystem(const char* name = "sparks") {
        ParticleSystem& system = scene.CreateGameObject(name).AddComponent<ParticleSystem>();
        system.main.playOnAwake = false;
        system.main.loop = false;
        system.main.duration = 1.0f;
        system.main.startLifetime = 0.5f;
        system.emission.rateOverTime = 0;
        return system;
    }

    GameHarness harness;
    Scene& scene = harness.EmptyScene();
};

TEST_F(ParticleSystemTest, BurstEmitsItsCountAndTheyDieAfterTheirLifetime) {
    ParticleSystem& system = AddSystem();
    system.emission.bursts = {{0.0f, 10}};
    system.Play();
    harness.Step();
    EXPECT_EQ(system.particleCount(), 10);
    // The burst came out in the first step and its particles begin to age in the next, so after 30
    // steps they are 29/60 second old. The 31st step brings them to 0.5 and removes them.
    harness.Step(29);
    EXPECT_EQ(system.particleCount(), 10);
    harness.Step();
    EXPECT_EQ(system.particleCount(), 0);
    // The system plays for its duration of 1 second, whether or not particles are left. The half
    // second that follows takes it past that.
    EXPECT_TRUE(system.isPlaying());
    harness.StepSeconds(0.5f);
    EXPECT_FALSE(system.isPlaying());
}

// An effect that has gone idle is left alone by the frame loop; played or emitted into again, it runs as
// one that never stopped: its burst comes out and its particles age and die.
TEST_F(ParticleSystemTest, AnIdleEffectRunsAgainWhenPlayedOrEmittedInto) {
    struct Case {
        const char* name;
        void (*restart)(ParticleSystem&);
    };
    const Case cases[] = {
        {"played", [](ParticleSystem& s) { s.Play(); }},
        {"emitted into", [](ParticleSystem& s) { s.Emit(10); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& system = AddSystem();
        system.emission.bursts = {{0.0f, 10}};
        system.Play();
        harness.StepSeconds(2.0f);
        ASSERT_EQ(system.particleCount(), 0);
        ASSERT_FALSE(system.isPlaying());
        harness.Step(5);
        c.restart(system);
        harness.Step();
        EXPECT_EQ(system.particleCount(), 10);
        harness.StepSeconds(0.6f);
        EXPECT_EQ(system.particleCount(), 0);
    }
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsAtStart) {
    ParticleSystem& system = AddSystem();
    system.main.playOnAwake = true;
    system.emission.bursts = {{0.0f, 4}};
    EXPECT_FALSE(system.isPlaying());
    harness.Step();
    EXPECT_EQ(system.particleCount(), 4);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLiveParticlesPlayOut) {
    ParticleSystem& system = AddSystem();
    system.main.loop = true;
    system.emission.rateOverTime = 60;
    system.Play();
    harness.Step(12);
    const int live = system.particleCount();
    // 60 per second over 12 steps is 12, with one either way for rounding at the edge of a step.
    EXPECT_NEAR(live, 12, 1);
    system.Stop();
    EXPECT_FALSE(system.isPlaying());
    harness.Step();
    EXPECT_EQ(system.particleCount(), live);
    harness.StepSeconds(0.5f);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleSystemTest, LoopRestartsTheCycleAndItsBursts) {
    for (bool loop : {true, false}) {
        ParticleSystem& system = AddSystem();
        system.main.loop = loop;
        system.main.duration = 0.5f;
        system.main.startLifetime = 10.0f;
        system.emission.bursts = {{0.0f, 5}, {0.25f, 1}};
        system.Play();
        harness.Step(61);
        // A cycle lasts 30 steps, so the bursts at time 0 fall in steps 1, 31 and 61, and those at
        // 0.25 fit in twice: 5 * 3 + 2 = 17. Without looping it is 5 + 1 = 6. The 10 second
        // lifetime keeps any from dying, so the count is the total emitted.
        EXPECT_EQ(system.particleCount(), loop ? 5 * 3 + 2 : 6) << loop;
        EXPECT_EQ(system.isEmitting(), loop);
    }
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSamePositionsAndTheGameSequenceIsUntouched) {
    auto run = [&](uint32_t seed, bool withParticles) {
        // Puts the game's own random sequence at a known start, so that its next value can be
        // compared between runs.
        Random::InitState(7);
        ParticleSystem& system = AddSystem();
        system.useAutoRandomSeed = false;
        system.randomSeed = seed;
        system.shape.shapeType = ParticleSystem::ShapeType::Sphere;
        system.emission.bursts = {{0.0f, 8}};
        if (withParticles) system.Play();
        harness.Step(3);
        std::vector<Vector3> positions;
        for (const Particle& p : system.particles()) positions.push_back(p.position);
        // The next value of the game's sequence travels as one extra last entry, which makes 8 + 1
        // = 9. It must be the same with and without particles, which shows that they draw from a
        // sequence of their own.
        positions.push_back(Vector3(Random::value(), 0, 0));
        return positions;
    };
    std::vector<Vector3> first = run(42, true);
    ASSERT_EQ(first.size(), 9u);
    EXPECT_EQ(run(42, true), first);
    EXPECT_NE(run(43, true), first);
    EXPECT_EQ(run(42, false).back(), first.back());
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimTheParticles) {
    ParticleSystem& sphere = AddSystem("sphere");
    sphere.shape.shapeType = ParticleSystem::ShapeType::Sphere;
    sphere.shape.radius = 2.0f;
    sphere.main.startSpeed = 3.0f;
    // Emitted without a Step, so the checks see the particles as they were born, before any
    // motion.
    sphere.Emit(50);
    ParticleSystem& cone = AddSystem("cone");
    cone.shape.angle = 30.0f;
    cone.main.startSpeed = 3.0f;
    cone.Emit(50);
    for (const Particle& p : sphere.particles()) {
        EXPECT_LE(p.position.magnitude(), 2.0f + 1e-4f);
        EXPECT_NEAR(p.velocity.magnitude(), 3.0f, 1e-3f);
    }
    for (const Particle& p : cone.particles()) {
        EXPECT_FLOAT_EQ(p.position.z, 0.0f);
        // The angle is measured from the forward axis to the side, so 30 is half of the cone's
        // full opening.
        EXPECT_LE(Vector3::Angle(Vector3::forward, p.velocity), 30.0f + 1e-2f);
    }
}

TEST_F(ParticleSystemTest, EmitStopsAtMaxParticlesAndGravityPulls) {
    ParticleSystem& system = AddSystem();
    system.main.maxParticles = 20;
    system.main.startSpeed = 0;
    system.main.gravityModifier = 1;
    system.main.startLifetime = 5;
    system.Emit(50);
    EXPECT_EQ(system.particleCount(), 20);
    // Sixty steps are one second, and from a start speed of 0 that gives -9.81. The lifetime of 5
    // seconds keeps the particles alive, so front() has one to read.
    harness.Step(60);
    EXPECT_NEAR(system.particles().front().velocity.y, -9.81f, 1e-3f);
    system.Clear();
    EXPECT_EQ(system.particleCount(), 0);
}

}  // namespace
