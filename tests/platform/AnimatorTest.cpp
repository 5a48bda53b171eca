/*
 * Runs small animator state machines frame by frame and checks the values they write to
 * transforms, materials and channels. ToothController supplies the shared graph, Make attaches it
 * to the fixture's tooth object and records the states entered, and the tests then set parameters
 * and step the harness. A parameter set between steps takes effect on the next step, and that
 * frame shows the new state at time 0, which is why many counts read 1 + n. The last part spoils
 * one detail of the same graph at a time and expects the animator to refuse it with a precise
 * message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MathTestHelpers.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"

namespace {

// An empty path means the animator's own object. The name is needed only by properties that have
// to say which one they drive, such as a material colour or a channel.
AnimatorTween Tween(AnimatedProperty property, std::vector<AnimatorKeyframe> keys, std::string path = "",
                    std::string name = "") {
    return {std::move(path), property, std::move(name), std::move(keys)};
}

// All four components get the same value, so one helper serves scale, position and single-number
// channels alike. The ease shapes the stretch from this key to the next.
AnimatorKeyframe Key(float time, float value, KeyframeEase ease = KeyframeEase::Linear) {
    return {time, Vector4(value, value, value, value), ease};
}

// idle --grow--> grow (scale 1 to 2 over 0.5 s) --exit--> idle; idle <--open (bool)--> opened;
// any state --big--> big (scale 3), fading over 0.5 s.
AnimatorController ToothController(KeyframeEase ease = KeyframeEase::Linear) {
    // The tests and the badControllers table rely on the order of the states and transitions: idle
    // comes first and is the state the animator starts in, and the spoilers reach entries by
    // index.
    AnimatorController c;
    c.name = "Tooth";
    c.parameters = {{"grow", AnimatorParameterType::Trigger},
                    {"big", AnimatorParameterType::Trigger},
                    {"open", AnimatorParameterType::Bool},
                    {"unused", AnimatorParameterType::Trigger}};
    c.states = {
        {"idle", 1.0f, true, 1.0f, {Tween(AnimatedProperty::LocalScale, {Key(0, 1)})}},
        {"grow", 0.5f, false, 1.0f, {Tween(AnimatedProperty::LocalScale, {Key(0, 1, ease), Key(0.5f, 2)})}},
        {"opened", 1.0f, true, 1.0f, {Tween(AnimatedProperty::LocalPosition, {Key(0, 5)})}},
        {"big", 1.0f, true, 1.0f, {Tween(AnimatedProperty::LocalScale, {Key(0, 3)})}},
    };
    c.transitions = {
        {"idle", "grow", {AnimatorCondition::Trigger("grow")}},
        {"grow", "idle", {}, true, 1.0f},
        {"idle", "opened", {AnimatorCondition::Bool("open", true)}},
        {"opened", "idle", {AnimatorCondition::Bool("open", false)}},
        {std::string(AnimatorTransition::anyState),
         "big",
         {AnimatorCondition::Trigger("big")},
         false,
         1.0f,
         0.5f},
    };
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    Animator& Make(AnimatorController controller) {
        // Every call adds another Animator to the same object, so a test that calls this twice has
        // two of them writing to tooth.
        Animator& a = tooth.AddComponent<Animator>();
        a.SetController(std::make_shared<AnimatorController>(std::move(controller)));
        // The subscription is made after the controller is set, so the list starts with the first
        // state entered later on and does not hold the starting idle.
        subscription =
            a.stateEntered.Subscribe([this](const std::string& state) { entered.push_back(state); });
        return a;
    }
    // One axis is enough because Key writes the same value to all of them.
    float scale() const { return tooth.transform().localScale().x; }

    // The order of these members matters: scene refers into harness and tooth into scene, so they
    // must be initialised in this sequence. Destruction runs the other way and drops the
    // subscription first.
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& tooth = scene.CreateGameObject("tooth");
    std::vector<std::string> entered;
    Subscription subscription;
};

TEST_F(AnimatorTest, TriggerEntersTheStateWhichTweensAndTheTriggerIsConsumed) {
    Animator& animator = Make(ToothController());
    EXPECT_EQ(animator.currentStateName(), "idle");
    animator.SetTrigger("grow");
    harness.Step();
    EXPECT_EQ(animator.currentStateName(), "grow");
    // GetBool also reads triggers and tells whether one is still pending.
    EXPECT_FALSE(animator.GetBool("grow"));
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    struct Point {
        int frames;
        float scale;
    };
    int stepped = 0;
    // The points count frames since the state was entered, so only the difference is stepped. Six
    // frames are 0.1 s of the 0.5 s state, a fifth of the way from 1 to 2, hence 1.2.
    for (Point p : {Point{6, 1.2f}, Point{15, 1.5f}, Point{24, 1.8f}}) {
        harness.Step(p.frames - stepped);
        stepped = p.frames;
        EXPECT_NEAR(scale(), p.scale, 1e-4f) << p.frames;
        EXPECT_NEAR(animator.normalizedTime(), p.frames / 30.0f, 1e-4f);
    }
}

TEST_F(AnimatorTest, EaseInOutIsSlowAtTheEndsAndMeetsTheMiddle) {
    Make(ToothController(KeyframeEase::EaseInOut)).SetTrigger("grow");
    harness.Step(1 + 15);
    EXPECT_NEAR(scale(), 1.5f, 1e-4f);
    // The second animator shares the object with the first, which is disabled so that it cannot
    // overwrite the scale.
    Make(ToothController(KeyframeEase::EaseInOut));
    tooth.GetComponents<Animator>()[0]->SetEnabled(false);
    tooth.GetComponents<Animator>()[1]->SetTrigger("grow");
    harness.Step(1 + 7);
    // Seven of 30 frames give q = 0.233, and the curve q * q * (3 - 2q) gives 0.138. The scale is
    // therefore about 1.138, where a linear ease would have reached 1.233.
    float quarter = 7.0f / 30.0f;
    EXPECT_NEAR(scale(), 1.0f + quarter * quarter * (3 - 2 * quarter), 1e-4f);
}

TEST_F(AnimatorTest, ExitTimeReturnsAtTheEndAfterWritingTheLastFrame) {
    Animator& animator = Make(ToothController());
    animator.SetTrigger("grow");
    // One frame enters the state and 29 more bring it to 29/30 of its length, just short of the
    // exit time of 1.
    harness.Step(1 + 29);
    EXPECT_EQ(animator.currentStateName(), "grow");
    harness.Step();
    EXPECT_EQ(animator.currentStateName(), "idle");
    // The scale already reads idle's value of 1 in the frame of the exit, not the 2 that grow ends
    // on.
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_EQ(entered, (std::vector<std::string>{"grow", "idle"}));
}

TEST_F(AnimatorTest, BoolTransitionsFollowTheValue) {
    Animator& animator = Make(ToothController());
    animator.SetBool("open", true);
    harness.Step();
    EXPECT_EQ(animator.currentStateName(), "opened");
    EXPECT_TRUE(Near(tooth.transform().localPosition(), Vector3(5, 5, 5)));
    // Unlike a trigger, a bool is not consumed when a transition takes it. The state holds for as
    // long as the value stays true.
    harness.Step(5);
    EXPECT_EQ(animator.currentStateName(), "opened");
    animator.SetBool("open", false);
    harness.Step();
    EXPECT_EQ(animator.currentStateName(), "idle");
}

TEST_F(AnimatorTest, CrossfadeBlendsFromTheLeftStateToTheEnteredOne) {
    Animator& animator = Make(ToothController());
    animator.SetTrigger("big");
    harness.Step();
    EXPECT_TRUE(animator.IsInTransition());
    // During a fade the state being left is still the current one, and the entered one is reported
    // as next. They swap only when the fade is over.
    EXPECT_EQ(animator.currentStateName(), "idle");
    EXPECT_EQ(animator.nextStateName(), "big");
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    harness.Step(15);
    // The fade lasts 0.5 s, or 30 frames. After 15 of them idle's 1 and big's 3 weigh the same,
    // which gives 2.
    EXPECT_NEAR(scale(), 2.0f, 1e-4f);
    harness.Step(15);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.currentStateName(), "big");
    EXPECT_FLOAT_EQ(scale(), 3.0f);
}

TEST_F(AnimatorTest, CrossfadeStartsFromTheCurrentValueOfAPropertyTheLeftStateLeavesAlone) {
    AnimatorController c = ToothController();
    // Nothing else leaves opened on the grow trigger, so it can be reused here to start a
    // half-second fade into big.
    c.transitions.push_back({"opened", "big", {AnimatorCondition::Trigger("grow")}, false, 1.0f, 0.5f});
    Animator& animator = Make(c);
    animator.SetBool("open", true);
    harness.Step();
    // The opened state tweens only the position, so this scale set by hand survives until the fade
    // begins. Halfway from 2 to big's 3 is 2.5, while starting from idle's 1 would give 2.
    tooth.transform().SetLocalScale(Vector3(2, 2, 2));
    animator.SetTrigger("grow");
    harness.Step(1 + 15);
    EXPECT_NEAR(scale(), 2.5f, 1e-4f);
}

TEST_F(AnimatorTest, TriggerWithNoMatchingTransitionStaysPendingUntilOneTakesIt) {
    Animator& animator = Make(ToothController());
    animator.SetTrigger("grow");
    harness.Step();
    // The animator is now in grow, and no transition out of grow tests this trigger, so it has to
    // wait.
    animator.SetTrigger("grow");
    harness.Step(10);
    EXPECT_TRUE(animator.GetBool("grow"));
    harness.Step(20);
    // Thirty frames after entry the exit time leads back to idle. The waiting trigger is not taken
    // in that same frame but in the next one.
    EXPECT_EQ(animator.currentStateName(), "idle");
    harness.Step();
    EXPECT_EQ(animator.currentStateName(), "grow");
    EXPECT_FALSE(animator.GetBool("grow"));
}

TEST_F(AnimatorTest, ResetTriggerCancelsIt) {
    Animator& animator = Make(ToothController());
    animator.SetTrigger("grow");
    animator.ResetTrigger("grow");
    harness.Step();
    EXPECT_EQ(animator.currentStateName(), "idle");
}

TEST_F(AnimatorTest, SpeedScalesTimeAndPlayJumps) {
    Animator& animator = Make(ToothController());
    animator.speed = 2.0f;
    animator.SetTrigger("grow");
    // At double speed six frames count as 0.2 s, two fifths of the state, hence 1.4.
    harness.Step(1 + 6);
    EXPECT_NEAR(scale(), 1.4f, 1e-4f);
    animator.Play("opened");
    // Play takes effect at once, without a step, and it reports the entry through the same event
    // as a transition.
    EXPECT_EQ(animator.currentStateName(), "opened");
    EXPECT_EQ(entered.back(), "opened");
    animator.Play("missing");
    EXPECT_TRUE(harness.log().Contains("Animator on 'tooth' has no state 'missing' to play"));
}

TEST_F(AnimatorTest, DrivesAChildsMaterialInstanceAndAFloatChannel) {
    Material enamel("Enamel");
    enamel.SetColor("_Color", Color::white);
    // The inner call creates root under tooth and the outer one creates crown under root. The
    // tween's path, root/crown, starts below the animator's object and leaves out its name.
    GameObject& crown =
        scene.CreateGameObject("crown", &scene.CreateGameObject("root", &tooth.transform()).transform());
    MeshRenderer& renderer = crown.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(&enamel);
    AnimatorController c;
    c.states = {{"blink",
                 1.0f,
                 true,
                 1.0f,
                 {Tween(AnimatedProperty::MaterialColor, {{0, Vector4(1, 1, 1, 1)}, {1, Vector4(1, 0, 0, 1)}},
                        "root/crown", "_Color"),
                  Tween(AnimatedProperty::Channel, {Key(0, 0), Key(1, 10)}, "", "glow")}}};
    Animator& animator = Make(c);
    // The state is active from the start, so no entering frame is added: 30 frames are half of its
    // one second.
    harness.Step(30);
    EXPECT_EQ(renderer.material()->color(), Color(1, 0.5f, 0.5f, 1));
    // The tween must colour the renderer's own instance. Writing to the shared material would
    // change every object that uses it.
    EXPECT_EQ(enamel.color(), Color::white);
    EXPECT_NEAR(animator.GetFloat("glow"), 5.0f, 1e-4f);
    // The controller declares no parameters, so glow exists only because a channel tween names it.
    EXPECT_TRUE(animator.HasParameter("glow"));
}

TEST_F(AnimatorTest, UnknownParametersAreLoggedAndReadAsDefaults) {
    Animator& animator = Make(ToothController());
    animator.SetTrigger("jump");
    animator.SetBool("grow", true);
    EXPECT_TRUE(harness.log().Contains("Animator on 'tooth' cannot set trigger 'jump': no such parameter"));
    EXPECT_TRUE(harness.log().Contains("Animator on 'tooth' cannot set bool 'grow': it is another type"));
    EXPECT_FALSE(animator.GetBool("jump"));
    EXPECT_FALSE(animator.HasParameter("jump"));
}

// One way to break a working controller. The spoil function edits a fresh copy of ToothController,
// and message is the part of the log line that follows the common prefix.
struct BadController {
    const char* name;
    void (*spoil)(AnimatorController&);
    const char* message;
};

// Transition 0 is idle to grow, transition 1 is the exit from grow, and state 1 is grow. In the
// order case the second key moves from 0.5 to -1, which puts it before the first key at 0.
const BadController badControllers[] = {
    {"UnknownTarget", [](AnimatorController& c) { c.transitions[0].to = "nowhere"; },
     "a transition enters unknown state 'nowhere'"},
    {"UnknownParameter", [](AnimatorController& c) { c.transitions[0].conditions[0].parameter = "jump"; },
     "a transition tests unknown parameter 'jump'"},
    {"NeverTaken", [](AnimatorController& c) { c.transitions[1].hasExitTime = false; },
     "the transition from 'grow' to 'idle' has no condition and no exit time"},
    {"KeysOutOfOrder", [](AnimatorController& c) { c.states[1].tweens[0].keys[1].time = -1; },
     "a tween of state 'grow' has keys out of time order"},
    {"WrongConditionType",
     [](AnimatorController& c) { c.transitions[0].conditions[0] = AnimatorCondition::Greater("open", 1); },
     "parameter 'open' has the wrong type for its condition"},
};

class AnimatorBadControllerTest : public ::testing::TestWithParam<BadController> {};

TEST_P(AnimatorBadControllerTest, IsLoggedAndNotUsed) {
    GameHarness harness;
    Animator& animator = harness.EmptyScene().CreateGameObject("tooth").AddComponent<Animator>();
    AnimatorController c = ToothController();
    GetParam().spoil(c);
    animator.SetController(std::make_shared<AnimatorController>(c));
    EXPECT_TRUE(harness.log().Contains(std::string("Animator on 'tooth' cannot use controller 'Tooth': ") +
                                       GetParam().message));
    // A refused controller leaves the animator with none at all, so it has no current state
    // either.
    EXPECT_EQ(animator.controller(), nullptr);
    EXPECT_EQ(animator.currentStateName(), "");
}

// GoogleTest builds the test names from these strings, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorBadControllerTest, ::testing::ValuesIn(badControllers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
