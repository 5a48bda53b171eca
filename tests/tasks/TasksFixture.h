/*
 * Supplies the scene that task widget tests share: a canvas, a frame with an animator, two sprites
 * and helpers to make rects and stages. The members build on each other from top to bottom, and
 * the animator's current state lets a test see which trigger was taken last.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/StagesController.h"
#include "game/StageConfig.h"
#include "game/ToothIssueDefinition.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/GameHarness.h"
#include "teeth/TeethController.h"

using Issue = ToothIssueDefinition;

// A canvas with a task frame whose animator shows in its current state the last of "Show" and "Hide" it
// took, and the two sprites the bars tick with.
class TasksFixture : public ::testing::Test {
protected:
    // Both transitions leave from any state, so "Show" after "Hide", or the reverse, takes effect
    // without passing through "idle". That state is current only until the first trigger.
    static std::shared_ptr<const AnimatorController> FrameController() {
        auto c = std::make_shared<AnimatorController>();
        c->name = "TaskFrame";
        c->parameters = {{"Show", AnimatorParameterType::Trigger}, {"Hide", AnimatorParameterType::Trigger}};
        c->states = {{"idle", 1.0f, true, 1.0f, {}},
                     {"shown", 1.0f, true, 1.0f, {}},
                     {"hidden", 1.0f, true, 1.0f, {}}};
        c->transitions = {
            {std::string(AnimatorTransition::anyState), "shown", {AnimatorCondition::Trigger("Show")}},
            {std::string(AnimatorTransition::anyState), "hidden", {AnimatorCondition::Trigger("Hide")}}};
        c->defaultState = "idle";
        return c;
    }

    RectTransform& Rect(const std::string& name, Transform& parent, Vector2 position = {},
                        Vector2 size = {100, 100}) {
        GameObject& object = scene.CreateGameObject(name, &parent);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return rect;
    }

    Animator& MakeFrameAnimator() {
        Animator& animator = frame.gameObject().AddComponent<Animator>();
        animator.SetController(FrameController());
        return animator;
    }

    const std::string& frameState() const { return frameAnimator.currentStateName(); }
    static Vector2 ScreenPivot(const RectTransform& rect) { return rect.LocalToScreenPoint(Vector2()); }

    // The estimate of such a stage is `tasks`: one random kind sure to be drawn per task.
    void SetTasks(StageConfig& config, int tasks) const {
        // Starting from a fresh config drops the Mins and authored teeth of an earlier call.
        config = StageConfig();
        config.topPlagueMin = tasks > 0 ? 1 : 0;
        config.botCariesMin = tasks > 1 ? 1 : 0;
        config.topDecayedMin = tasks > 2 ? 1 : 0;
        config.botGoldenGrillsMin = tasks > 3 ? 1 : 0;
        // The four random kinds cover up to 4 tasks; the rest are authored, each with a different
        // kind because a repeated one counts once. For 6 tasks, i = 4 and 5 add teeth 15 and 16
        // with enumerators 5 and 6, so 4 + 2 = 6.
        for (int i = 4; i < tasks; ++i) config.teethIssues.push_back({11 + i, static_cast<Issue>(i + 1), ""});
    }

    // Declaration order matters: each initialiser uses members above it, from the harness to the
    // scene, the canvas object, the frame and then its animator.
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    RectTransform& frame = Rect("Frame", canvasObject.transform(), {0, 0}, {140, 140});
    Animator& frameAnimator = MakeFrameAnimator();
    Sprite completeSprite{"complete"};
    Sprite notCompleteSprite{"notComplete"};
    StageConfig stage;
};
