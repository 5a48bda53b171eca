#include <gtest/gtest.h>

#include "content/LazyViewBuilder.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"

namespace {

// A hidden view under an active tooth whose builder makes three pieces held still, as a crust's chips are.
class LazyViewBuilderTest : public ::testing::Test {
protected:
    static constexpr int pieces = 3;

    void SetUp() override {
        GameObject& tooth = scene.CreateGameObject("Tooth");
        view = &GameObject::Create("View", &tooth.transform());
        view->SetActive(false);
        view->AddComponent<LazyViewBuilder>().build = [this](GameObject& v) {
            for (int i = 0; i < pieces; ++i) {
                GameObject& piece = GameObject::Create("Piece", &v.transform());
                piece.transform().SetPosition({static_cast<float>(i), 0, 0});
                Rigidbody& body = piece.AddComponent<Rigidbody>();
                body.isKinematic = true;
                body.useGravity = false;
                piece.AddComponent<SphereCollider>().SetRadius(0.2f);
                built[i] = &piece;
            }
        };
        harness.Step();
        before = Physics::colliderCount();
    }

    int inWorld() const { return Physics::colliderCount() - before; }
    bool found(int piece) const {
        for (Collider* c : Physics::OverlapSphere({static_cast<float>(piece), 0, 0}, 0.05f))
            if (&c->gameObject() == built[piece]) return true;
        return false;
    }

    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject* view = nullptr;
    GameObject* built[pieces] = {};
    int before = 0;
};

TEST_F(LazyViewBuilderTest, PiecesOfAViewHiddenAgainInTheFrameItIsBuiltJoinTheWorldOnlyWhenItShowsAgain) {
    view->SetActive(true);
    EXPECT_EQ(inWorld(), 0) << "put into the world while the frame may still hide the view";
    view->SetActive(false);
    harness.Step(2);
    EXPECT_EQ(inWorld(), 0);

    view->SetActive(true);
    // At once, as the view's children wake, not at the frame's starts.
    EXPECT_EQ(inWorld(), pieces);
    for (int i = 0; i < pieces; ++i) EXPECT_TRUE(found(i)) << i;
    harness.Step();
    EXPECT_EQ(inWorld(), pieces);
}

TEST_F(LazyViewBuilderTest, PiecesOfAViewLeftShownJoinTheWorldBeforeTheNextPhysicsStep) {
    view->SetActive(true);
    harness.Step();
    EXPECT_EQ(inWorld(), pieces);
    for (int i = 0; i < pieces; ++i) EXPECT_TRUE(found(i)) << i;
    // Hidden and shown again afterwards, the pieces follow their view as any collider does.
    view->SetActive(false);
    EXPECT_EQ(inWorld(), 0);
    view->SetActive(true);
    EXPECT_EQ(inWorld(), pieces);
}

TEST_F(LazyViewBuilderTest, APieceThatBrokeOffWhileHeldKeepsItsColliderOffButItsBodyComesBack) {
    view->SetActive(true);
    view->SetActive(false);
    // What a fragment's own code does when it breaks off: its body lets go, its collider goes off.
    Rigidbody& loose = *built[1]->GetComponent<Rigidbody>();
    loose.isKinematic = false;
    built[1]->GetComponent<SphereCollider>()->SetEnabled(false);

    view->SetActive(true);
    EXPECT_EQ(inWorld(), pieces - 1);
    EXPECT_FALSE(found(1));
    EXPECT_FALSE(built[1]->GetComponent<SphereCollider>()->enabled());
    EXPECT_TRUE(loose.enabled());
    EXPECT_TRUE(found(0));
    EXPECT_TRUE(found(2));
}

}  // namespace
