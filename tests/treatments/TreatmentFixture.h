#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/di/Container.h"
#include "platform/events/Subscription.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"
#include "teeth/Tooth.h"

using Issue = ToothIssueDefinition;

// How many times an event was raised while it lives.
class RaiseCounter {
public:
    template <class E>
    explicit RaiseCounter(E& event) {
        _subscription = event.Subscribe([this](auto&&...) { ++count; });
    }
    int count = 0;

private:
    Subscription _subscription;
};

// A scene whose physics layers are the game's, a tooth with a healthy view and one view per issue up to
// `Caries`, and a stand-in tool: a thin kinematic trigger capsule on the "Tool" layer that the test parks
// where it wants contact.
class TreatmentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        PhysicsSettings settings;
        settings.layers = {"Default", "TransparentFX", "IgnoreRaycast", "Water", "UI",
                           "Tool",    "Fragment",      "Spot",          "Teeth", "Face"};
        settings.ignoredPairs = {{"Fragment", "Fragment"}, {"Fragment", "Spot"}, {"Spot", "Spot"},
                                 {"Fragment", "Teeth"},    {"Spot", "Teeth"},    {"Tool", "Face"}};
        Physics::ApplySettings(settings);
        scene.SetContainer(&container);
        GameObject& toolObject = scene.CreateGameObject("tool");
        toolObject.layer = LayerMask::NameToLayer("Tool");
        toolObject.transform().SetPosition(away);
        toolObject.AddComponent<Rigidbody>().isKinematic = true;
        auto& capsule = toolObject.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.02f);
        capsule.SetHeight(0.2f);
        capsule.SetDirection(2);
        capsule.SetIsTrigger(true);
        tool = &toolObject;
    }

    // Call inside a ConstructionScope. Entry k of the issue views is "view<k>".
    Tooth& MakeTooth(int id) {
        GameObject& object = scene.CreateGameObject("tooth" + std::to_string(id));
        Tooth& tooth = object.AddComponent<Tooth>();
        tooth.toothId = id;
        for (int k = 0; k <= static_cast<int>(Issue::Caries); ++k)
            tooth.issueObjects.push_back(
                &scene.CreateGameObject("view" + std::to_string(k), &object.transform()));
        return tooth;
    }

    static void GiveIssues(Tooth& tooth, const std::vector<Issue>& issues) {
        for (Issue issue : issues) tooth.AddIssue(issue, "");
        tooth.WarmUp();
    }

    void HoldToolAt(const Vector3& position, float seconds) {
        tool->transform().SetPosition(position);
        harness.StepSeconds(seconds);
    }

    void LiftTool() { HoldToolAt(away, GameHarness::frameTime); }

    static constexpr Vector3 away{0, 50, 0};

    Container container;
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject* tool = nullptr;
};
