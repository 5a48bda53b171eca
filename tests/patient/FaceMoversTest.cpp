/*
 * Steps the engine frame by frame and compares each moving part of a face with a pose worked out
 * again from the expected formula. The jaw and neck tests spawn a client's whole face and drive it
 * by raising StressController::LevelChanged, while the breathing and uvula tests put one mover on
 * a bare object and drive it through Tool::Working. Both events are static, so the looped tests
 * raise Working false and destroy their object before the next case starts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "patient/ClientsFixture.h"
#include "patient/FaceFakeBreathe.h"
#include "patient/JawStressMover.h"
#include "patient/NeckStressMover.h"
#include "patient/StressController.h"
#include "patient/UvulaMover.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "tools/Tool.h"

namespace {

class FaceMoversTest : public ClientsFixture {
protected:
    // A face of a client, set up with `stress` as its stage's stress.
    Face& SpawnFace(float stress) {
        scene.SetContainer(&container);
        Face& face = *Instantiate(*AddClient("mover").face).GetComponent<Face>();
        face.SetUp(stress);
        return face;
    }

    static float AngleBetween(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }
};

TEST_F(FaceMoversTest, WithTheStageStressAtZeroTheJawNeverMoves) {
    Face& face = SpawnFace(0);
    // The level goes to its full 1, so it is the stage's stress of 0 that must hold the jaw at
    // identity.
    StressController::LevelChanged.Raise(1);
    for (int frame = 0; frame < 120; ++frame) {
        harness.Step();
        ASSERT_LT(AngleBetween(face.jawStressMover->transform().localRotation(), Quaternion::identity),
                  1e-4f);
    }
}

TEST_F(FaceMoversTest, TheJawTurnsByTheStressLevelTimesNoiseOnEachAxisWithinTheConfiguredDegrees) {
    Face& face = SpawnFace(1);
    StressController::LevelChanged.Raise(0.5f);
    for (int frame = 0; frame < 90; ++frame) {
        harness.Step();
        const float t = Time::time();
        // Noise is mapped from 0..1 to -1..1, then scaled by the level and the axis limit: noise
        // 0.75 at level 0.5 gives 0.5 * 0.5 * 4 = 1 degree of pitch. The yaw samples another row
        // of the noise, so the two axes do not move in step.
        const Quaternion expected = Quaternion::Euler(0.5f * (2 * Mathf::PerlinNoise(0, t) - 1) * 4,
                                                      0.5f * (2 * Mathf::PerlinNoise(0.5f, t) - 1) * 3, 0);
        ASSERT_LT(AngleBetween(face.jawStressMover->transform().localRotation(), expected), 1e-3f) << frame;
    }
    EXPECT_FLOAT_EQ(face.jawStressMover->currentStressLevel(), 0.5f);
}

TEST_F(FaceMoversTest, TheNeckStaysStraightWhateverTheStress) {
    Face& face = SpawnFace(1);
    // Starting from a turned neck shows that the mover sets the rotation back to identity and does
    // not merely leave it alone.
    face.neckStressMover->transform().SetLocalEulerAngles({20, 10, 5});
    StressController::LevelChanged.Raise(1);
    harness.Step(30);
    EXPECT_LT(AngleBetween(face.neckStressMover->transform().localRotation(), Quaternion::identity), 1e-4f);
}

TEST_F(FaceMoversTest, TheFaceBreathesAtTheSameRateWhetherTheToolWorksOrNot) {
    for (bool working : {false, true}) {
        SCOPED_TRACE(working);
        scene.SetContainer(&container);
        GameObject& object = scene.CreateGameObject("breathing");
        object.transform().SetLocalPosition({1, 2, 3});
        object.AddComponent<FaceFakeBreathe>();
        Tool::Working.Raise(working);
        harness.Step(40);
        // At 60 frames per second 40 frames give a phase of 40 / 60 * 1.5 = 1 radian, in both
        // cases. Only y may change; x and z keep the position the object started from.
        const Vector3 expected{
            1, 2 + std::sin(40 * GameHarness::frameTime * 1.5f) * FaceFakeBreathe::amplitude, 3};
        EXPECT_LT(Vector3::Distance(object.transform().localPosition(), expected), 1e-5f);
        Tool::Working.Raise(false);
        Destroy(object);
        harness.Step();
    }
}

TEST_F(FaceMoversTest, TheUvulaSwingsFiveTimesFasterWhileTheToolWorks) {
    struct Case {
        bool working;
        float multiplier;
        float rate;
    };
    // The third case widens the swing from 2 to 3 degrees at an unchanged rate, so the multiplier
    // must not leak into the speed.
    for (const Case c : {Case{false, 1, 3}, Case{true, 1, 15}, Case{true, 1.5f, 15}}) {
        SCOPED_TRACE(c.rate * c.multiplier);
        GameObject& parent = scene.CreateGameObject("head");
        // The turned parent tells world from local rotation: a mover that wrote its world angles
        // as local ones would end with a yaw of 50 instead of 20.
        parent.transform().SetEulerAngles({0, 30, 0});
        GameObject& object = scene.CreateGameObject("uvula", &parent.transform());
        object.transform().SetEulerAngles({10, 20, 0});
        object.AddComponent<UvulaMover>().amplitudeMultiplier = c.multiplier;
        Tool::Working.Raise(c.working);
        for (int frame = 1; frame <= 20; ++frame) {
            harness.Step();
            const float swing = std::sin(frame * GameHarness::frameTime * c.rate) * 2 * c.multiplier;
            ASSERT_LT(AngleBetween(object.transform().rotation(), Quaternion::Euler(10 + swing, 20, 0)),
                      1e-2f)
                << frame;
        }
        Tool::Working.Raise(false);
        Destroy(parent);
        harness.Step();
    }
}

}  // namespace
