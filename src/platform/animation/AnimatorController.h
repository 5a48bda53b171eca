#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector4.h"

// What a tween drives on its target object.
enum class AnimatedProperty {
    LocalPosition,
    LocalScale,
    LocalEulerAngles,
    // A colour property of the first material of the target's renderer (its own instance).
    MaterialColor,
    MaterialFloat,
    // A float parameter of the animator, read with Animator::GetFloat.
    Channel,
};

enum class KeyframeEase { Linear, EaseInOut };

// A value at a time. Vectors use x y z, colours x y z w as r g b a, floats x. The ease shapes the way from
// this key to the next.
struct AnimatorKeyframe {
    float time = 0.0f;
    Vector4 value;
    KeyframeEase ease = KeyframeEase::Linear;
};

// One property of one object animated over a state's time. Keys are in increasing time; before the first
// and after the last the value holds.
struct AnimatorTween {
    // Path of child names from the animator's object, '/'-separated; "" is the object itself.
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalScale;
    // The material property or channel name; unused for transform properties.
    std::string name;
    std::vector<AnimatorKeyframe> keys;
};

struct AnimatorState {
    std::string name;
    // Seconds; a state with no tweens may still have a length, for exit-time transitions.
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimatorTween> tweens;
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    // Starting value: the float, the int or the bool (as 0 / 1).
    float defaultValue = 0.0f;
};

enum class ConditionMode { Trigger, If, IfNot, Greater, Less, Equals, NotEqual };

// One test a transition needs: a trigger set, a bool true (If) or false (IfNot), or a float / int compared
// with the threshold.
struct AnimatorCondition {
    ConditionMode mode = ConditionMode::Trigger;
    std::string parameter;
    float threshold = 0.0f;

    static AnimatorCondition Trigger(std::string name) {
        return {ConditionMode::Trigger, std::move(name), 0.0f};
    }
    static AnimatorCondition Bool(std::string name, bool value) {
        return {value ? ConditionMode::If : ConditionMode::IfNot, std::move(name), 0.0f};
    }
    static AnimatorCondition Greater(std::string name, float value) {
        return {ConditionMode::Greater, std::move(name), value};
    }
    static AnimatorCondition Less(std::string name, float value) {
        return {ConditionMode::Less, std::move(name), value};
    }
};

// A way out of a state: taken when every condition holds and, with hasExitTime, once the state's normalized
// time reaches exitTime. It fades over `duration` seconds.
struct AnimatorTransition {
    static constexpr std::string_view anyState = "Any State";

    // A state name, or anyState: then checked first, whatever the current state.
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    // For anyState transitions: whether the current state may restart itself.
    bool canTransitionToSelf = false;
};

// A small state machine of authored tweens, built by code: the states, their transitions and the
// parameters the game sets. Starts in defaultState, or the first state when that is empty.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
};
