#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "BotEyes.h"
#include "BotSight.h"
#include "content/GameContent.h"
#include "game/StageConfig.h"
#include "flow/StagesController.h"
#include "game/ClientConfig.h"
#include "patient/Face.h"
#include "platform/core/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/HeadlessPublisherSdk.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQuery.h"
#include "support/GameHarness.h"
#include "teeth/TeethConfig.h"
#include "teeth/Tooth.h"
#include "tools/ToolMover.h"
#include "tools/ToolsController.h"
#include "treatments/plaque/DecayFragment.h"

// The shipped game in this process, a stage started with the start button, and a finger that drags the
// tool as the bot does: it watches the aiming circle and moves until the circle sits where the bot's eyes
// say the tool reaches a spot. The stage's treatments are kept from starting (the tool touches no
// fragment, spot or blob of water), so a stage stays as it is however long the finger roams.
class StageInPlay {
public:
    // The stage is played with `client` in the chair (the first stage's own one when null).
    explicit StageInPlay(const std::string& client = "") {
        std::string error;
        ok = GameContent::Load(MOLAR_CONTENT_DIR, &error);
        EXPECT_TRUE(ok) << error;
        if (!ok) return;
        if (!client.empty()) {
            ClientConfig* config = GameContent::assets().Find<ClientConfig>(client);
            EXPECT_NE(config, nullptr) << client;
            for (StageConfig* stage : GameContent::assets().All<StageConfig>()) stage->client = config;
        }
        PublisherSdk::SetCurrent(&sdk);
        GameContent::RegisterScenes();
        SceneManager::LoadSceneNow(GameContent::loaderSceneName);
        std::optional<Vector2> start;
        for (int frame = 0; frame < 300 && !start; ++frame) {
            harness.Step();
            start = eyes.Tappable("StartGameButton");
        }
        ok = start.has_value();
        EXPECT_TRUE(ok) << "no start button";
        if (!ok) return;
        harness.input().Press(*start);
        harness.Step();
        harness.input().Release(*start);
        harness.Step();
        for (const char* layer : {"Fragment", "Spot", "Water"})
            Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Tool"), LayerMask::NameToLayer(layer));
        // The teeth come into view and the first tool slides in.
        harness.StepSeconds(2.5f);
        ok = Mover() != nullptr;
        EXPECT_TRUE(ok) << "no tool in hand";
    }
    ~StageInPlay() { PublisherSdk::SetCurrent(nullptr); }
    StageInPlay(const StageInPlay&) = delete;
    StageInPlay& operator=(const StageInPlay&) = delete;

    static float Height() { return static_cast<float>(Screen::height()); }
    static float Width() { return static_cast<float>(Screen::width()); }

    Scene& scene() const { return *SceneManager::activeScene(); }
    Camera& camera() const { return *Camera::main(); }

    ToolMover* Mover() {
        for (GameObject* root : scene().rootObjects()) {
            if (const auto* tools = root->GetComponentInChildren<ToolsController>()) {
                GameObject* tool = tools->currentToolObject();
                if (tool == nullptr || tools->isSwaping()) return nullptr;
                return tool->GetComponentInChildren<ToolMover>();
            }
        }
        return nullptr;
    }
    Face* CurrentFace() const {
        for (GameObject* root : scene().rootObjects()) {
            if (Face* face = root->GetComponentInChildren<Face>()) return face;
        }
        return nullptr;
    }
    // The teeth a stage may give issues to.
    std::vector<Tooth*> PlayableTeeth() const {
        const auto* config = GameContent::assets().Find<TeethConfig>("TeethConfig");
        std::vector<Tooth*> teeth;
        for (GameObject* root : scene().rootObjects()) {
            for (Tooth* tooth : root->GetComponentsInChildren<Tooth>(true)) {
                const auto& off = config->gldDisabledTeeth;
                if (std::find(off.begin(), off.end(), tooth->toothId) == off.end()) teeth.push_back(tooth);
            }
        }
        return teeth;
    }

    // Where the tip of the tool in hand shows on screen.
    Vector2 TipOnScreen() {
        const Vector3 s = camera().WorldToScreenPoint(TipInWorld());
        return {s.x, s.y};
    }
    Vector3 TipInWorld() {
        const Transform* facing = Mover()->transform().Find("Model/Facing");
        return facing != nullptr ? facing->position() : Mover()->transform().position();
    }

    // One frame of the finger at `point`, pressed (a press on the first frame of a touch).
    void Hold(Vector2 point) {
        if (!_pressed) {
            harness.input().Press(point);
            _pressed = true;
        } else {
            harness.input().Move(point);
        }
        _finger = point;
        harness.Step();
    }
    void Lift() {
        if (_pressed) harness.input().Release();
        _pressed = false;
        harness.Step();
    }
    Vector2 finger() const { return _finger; }

    // Drags until the aiming circle sits on where the tool reaches `world` (within `tolerance` pixels),
    // re-gripping in the middle of the screen when the finger runs out of room, as the bot does. False when
    // the aim gets no closer within the frames allowed.
    bool DragAimOnto(const Vector3& world, float tolerance = 4, int frames = 600) {
        const float h = Height();
        for (int i = 0; i < frames; ++i) {
            const std::optional<Vector2> aim = eyes.AimPoint();
            const std::optional<Vector2> goal = eyes.AimedAt(world);
            if (!aim || !goal) return false;
            const Vector2 error = *goal - *aim;
            if (error.magnitude() <= tolerance) return true;
            if (!_pressed) {
                Hold({Width() * 0.5f, h * 0.4f});
                continue;
            }
            // Part of the way each frame, whatever the tool's gains: the camera turns after the tool and the
            // face breathes, so the aim is chased rather than worked out.
            const Vector2 step = error * 0.6f;
            const float limit = 0.03f * h;
            const Vector2 clamped{Mathf::Clamp(step.x, -limit, limit), Mathf::Clamp(step.y, -limit, limit)};
            const Vector2 next = _finger + clamped;
            if (next.x < 0.32f * Width() || next.x > 0.68f * Width() || next.y < 0.08f * h ||
                next.y > 0.85f * h) {
                Lift();
                continue;
            }
            Hold(next);
        }
        return false;
    }

    // What is drawn between the camera and `world` (see BotSight).
    std::vector<std::string> InTheWay(const Vector3& world) { return sight.InTheWay(world); }
    float PlayAreaTop() const { return BotSight::PlayAreaTop(); }
    float InsidePlayArea(const Vector3& world) const { return BotSight::InsidePlayArea(world); }

    bool ok = false;
    GameHarness harness;
    HeadlessPublisherSdk sdk;
    BotEyes eyes;
    BotSight sight;

private:
    bool _pressed = false;
    Vector2 _finger;
};
