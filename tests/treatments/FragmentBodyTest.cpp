#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"
#include "treatments/FragmentBody.h"

namespace {

// A broken-off piece as every treatment's fragment has it: a body let go under gravity, its collider off,
// looked at each frame until it is parked.
class LooseFragment : public Component {
public:
    void Update() override {
        if (!parked) parked = FragmentBody::ParkIfFallen(*GetComponent<Rigidbody>());
    }
    bool parked = false;
};

// The camera stands 10 in front of the origin looking at it, so the bottom of its view there is at
// y = -10 tan 30° ≈ -5.77 and a tenth of the view below that at about -6.93.
constexpr float viewBottomWithMargin = -6.93f;

struct ParkCase {
    const char* name;
    bool camera;
    float startY;
    float upwardSpeed;
    float seconds;
    bool parked;
    // Where the piece is after those seconds.
    float minY;
    float maxY;
};

void PrintTo(const ParkCase& c, std::ostream* os) { *os << c.name; }

class FragmentBodyTest : public ::testing::TestWithParam<ParkCase> {
protected:
    void SetUp() override {
        const ParkCase& c = GetParam();
        if (c.camera) {
            GameObject& eye = scene.CreateGameObject("camera");
            eye.transform().SetPosition({0, 0, -10});
            Camera& camera = eye.AddComponent<Camera>();
            camera.isMain = true;
            camera.SetAspect(0.5f);
        }
        GameObject& object = scene.CreateGameObject("fragment");
        object.transform().SetPosition({0, c.startY, 0});
        object.AddComponent<SphereCollider>().SetEnabled(false);
        renderer = &object.AddComponent<MeshRenderer>();
        body = &object.AddComponent<Rigidbody>();
        fragment = &object.AddComponent<LooseFragment>();
        body->SetVelocity({0, c.upwardSpeed, 0});
    }

    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    Rigidbody* body = nullptr;
    MeshRenderer* renderer = nullptr;
    LooseFragment* fragment = nullptr;
};

TEST_P(FragmentBodyTest, ParksOnlyOnceOutOfSightAndThenStaysStillAndHidden) {
    const ParkCase& c = GetParam();
    harness.StepSeconds(c.seconds);
    const float y = fragment->transform().position().y;
    EXPECT_EQ(fragment->parked, c.parked);
    EXPECT_GE(y, c.minY);
    EXPECT_LE(y, c.maxY);
    EXPECT_EQ(body->isKinematic, c.parked);
    EXPECT_EQ(renderer->enabled(), !c.parked) << "hidden exactly when parked";
    harness.Step();
    if (c.parked) {
        EXPECT_FLOAT_EQ(fragment->transform().position().y, y) << "a parked piece stays put";
        EXPECT_EQ(body->velocity(), Vector3::zero);
    } else {
        EXPECT_NE(fragment->transform().position().y, y) << "one still out keeps moving";
    }
}

// About 1.19 s of fall from the origin takes a piece past the view's bottom and margin, 2.02 s past -20;
// a frame's fall at that speed is about 0.2 and 0.33.
INSTANTIATE_TEST_SUITE_P(
    Cases, FragmentBodyTest,
    ::testing::Values(
        ParkCase{"StillInViewKeepsFalling", true, 0, 0, 1.0f, false, viewBottomWithMargin, -4.0f},
        ParkCase{"BelowTheViewIsParkedThere", true, 0, 0, 1.5f, true, viewBottomWithMargin - 0.3f,
                 viewBottomWithMargin},
        ParkCase{"ThrownUpFromBelowTheViewIsNotParkedWhileRising", true, -8, 5, 0.25f, false, -8.0f, -6.9f},
        ParkCase{"WithoutACameraFallsOnBelowTheView", false, 0, 0, 1.5f, false, -12.0f, -10.0f},
        ParkCase{"WithoutACameraIsParkedBelowTheFloor", false, 0, 0, 2.5f, true, -20.5f, -20.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Keeps its object level with another one, as a camera following a falling piece down.
class Follower : public Component {
public:
    explicit Follower(const Transform& target) : _target(target) {}
    void Update() override {
        Vector3 position = transform().position();
        position.y = _target.position().y;
        transform().SetPosition(position);
    }

private:
    const Transform& _target;
};

TEST(FragmentBodyFollowedTest, APieceTheCameraFollowsDownIsNeverParked) {
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& piece = scene.CreateGameObject("fragment");
    piece.AddComponent<SphereCollider>().SetEnabled(false);
    piece.AddComponent<Rigidbody>();
    auto& fragment = piece.AddComponent<LooseFragment>();
    GameObject& eye = scene.CreateGameObject("camera");
    eye.transform().SetPosition({0, 0, -10});
    Camera& camera = eye.AddComponent<Camera>();
    camera.isMain = true;
    camera.SetAspect(0.5f);
    eye.AddComponent<Follower>(piece.transform());
    harness.StepSeconds(1.8f);
    EXPECT_LT(piece.transform().position().y, -15.0f) << "it fell all the way, in sight";
    EXPECT_FALSE(fragment.parked);
}

}  // namespace
