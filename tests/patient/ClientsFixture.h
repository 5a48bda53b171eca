#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/StagesController.h"
#include "game/ClientConfig.h"
#include "game/InjectMrg.h"
#include "game/StageConfig.h"
#include "patient/ClientAnimationController.h"
#include "patient/ClientView.h"
#include "patient/ClientsInstaller.h"
#include "patient/Face.h"
#include "patient/FaceFakeBreathe.h"
#include "patient/FacesConfig.h"
#include "patient/JawStressMover.h"
#include "patient/NeckStressMover.h"
#include "patient/StressConfig.h"
#include "platform/animation/Animator.h"
#include "platform/di/Container.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"

// The five triggers a client body's animator offers, with no transitions, so a trigger stays set until the
// test reads it.
inline std::shared_ptr<const AnimatorController> ClientAnimatorController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Client";
    for (const char* trigger : {"Out", "Sad", "Happy", "Stress_Happy", "Stress_Sad"}) {
        controller->parameters.push_back({trigger, AnimatorParameterType::Trigger, 0});
    }
    controller->states.push_back({"Idle", 1.0f, true, 1.0f, {}});
    return controller;
}

// The triggers set on the animator since the last call, in the order of the list above; reading clears them.
inline std::vector<std::string> TakeTriggers(Animator& animator) {
    std::vector<std::string> fired;
    for (const char* trigger : {"Out", "Sad", "Happy", "Stress_Happy", "Stress_Sad"}) {
        if (animator.GetBool(trigger)) {
            fired.push_back(trigger);
            animator.ResetTrigger(trigger);
        }
    }
    return fired;
}

// Hand-made clients whose body template "body_<name>" and face template "face_<name>" are registered: a body
// is a ClientView with an Animator and a ClientAnimationController; a face has the two pivots, jaw and
// neck movers, a breathing root and a skin whose template materials are "inside" and "templateSkin".
class ClientsFixture : public ::testing::Test {
protected:
    ClientsFixture() {
        InjectMrg::isFirstGenFace = true;
        facesConfig.maxJawPositionChangeHorizontal = 4;
        facesConfig.maxJawPositionChangeVertical = 3;
        container.BindInstance<ClientList>(&roster);
        container.BindInstance<FacesConfig>(&facesConfig);
        container.BindInstance<StressConfig>(&stressConfig);
    }

    ClientConfig& AddClient(const std::string& name, bool withView = true, bool inRoster = true) {
        auto client = std::make_unique<ClientConfig>();
        client->assetName = name;
        client->name = name;
        if (withView) {
            Resources::Register("body_" + name, [](GameObject& root) {
                root.AddComponent<ClientView>();
                root.AddComponent<Animator>().SetController(ClientAnimatorController());
                root.AddComponent<ClientAnimationController>();
            });
            client->view = Resources::Load("body_" + name);
        }
        Material* inside = &insideMaterial;
        Material* skin = &templateSkinMaterial;
        Resources::Register("face_" + name, [inside, skin](GameObject& root) {
            Face& face = root.AddComponent<Face>();
            root.AddComponent<FaceFakeBreathe>();
            face.topTeethPivot = &root.scene().CreateGameObject("TopPivot", &root.transform()).transform();
            face.botTeethPivot = &root.scene().CreateGameObject("BotPivot", &root.transform()).transform();
            face.jawStressMover =
                &root.scene().CreateGameObject("Jaw", &root.transform()).AddComponent<JawStressMover>();
            face.neckStressMover =
                &root.scene().CreateGameObject("Neck", &root.transform()).AddComponent<NeckStressMover>();
            auto& renderer =
                root.scene().CreateGameObject("Skin", &root.transform()).AddComponent<SkinnedMeshRenderer>();
            renderer.SetSharedMaterials({inside, skin});
        });
        client->face = Resources::Load("face_" + name);
        client->primaryFaceMaterial = &primaryMaterial;
        client->secondaryFaceMaterial = &secondaryMaterial;
        ClientConfig& ref = *client;
        if (inRoster) roster.push_back(&ref);
        _clients.push_back(std::move(client));
        return ref;
    }

    StageConfig& AddStage(ClientConfig* client, float stress = 1) {
        auto stage = std::make_unique<StageConfig>();
        stage->assetName = "s" + std::to_string(stages.size());
        stage->client = client;
        stage->stress = stress;
        StageConfig& ref = *stage;
        stages.push_back(&ref);
        _stages.push_back(std::move(stage));
        return ref;
    }

    // Created the way a scene is: injected from the container when the construction closes.
    template <class T>
    T& Create(const std::string& name) {
        scene.SetContainer(&container);
        ConstructionScope construction(scene);
        return scene.CreateGameObject(name).AddComponent<T>();
    }

    Material insideMaterial{"inside"};
    Material templateSkinMaterial{"templateSkin"};
    Material primaryMaterial{"primary"};
    Material secondaryMaterial{"secondary"};
    FacesConfig facesConfig;
    StressConfig stressConfig;
    ClientList roster;
    std::vector<StageConfig*> stages;
    Container container;

private:
    std::vector<std::unique_ptr<ClientConfig>> _clients;
    std::vector<std::unique_ptr<StageConfig>> _stages;

protected:
    // After the records, so the scene goes first.
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
};
