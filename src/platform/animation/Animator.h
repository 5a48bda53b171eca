#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/events/Event.h"
#include "platform/math/Vector4.h"
#include "platform/scene/Component.h"

class Renderer;
class Transform;

// Plays an AnimatorController on its object: the current state's tweens move the object and its children,
// and the game steers it with triggers, bools, floats and ints. Runs in Update, stepping
// Time::deltaTime() × speed. Each Update advances the states, applies the pose, then takes at most one
// transition whose conditions hold (any-state transitions first, then the current state's in order); the
// triggers it tested are consumed, other triggers stay set until consumed or reset. No transition is taken
// while one is fading.
class Animator : public Component {
public:
    // No constructor takes the controller: setting one poses the object, which needs the component attached.
    Animator() = default;

    // The state each transition enters, at the start of its fade; also the default state when a controller
    // is set and any state entered by Play.
    Event<std::string> stateEntered{"Animator.stateEntered"};

    float speed = 1.0f;

    // Enters the default state at once. A controller naming a state or parameter it does not have, or with
    // unsorted keys or a transition that could never be taken or would always be, is logged and not used.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return _controller.get(); }

    // Setting a parameter the controller does not have, or of another type, is logged and ignored. Reading
    // one gives its type's default without a message (reads happen every frame): check with HasParameter.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    // A trigger reads as whether it is set.
    bool GetBool(std::string_view name) const;
    // Also reads the channels tweens write.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to the state with no fade; an unknown state is logged and ignored.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    // The state playing; during a fade, the one being left. Empty without a controller.
    const std::string& currentStateName() const;
    // The state being faded into, or empty.
    const std::string& nextStateName() const;
    // Time in the current state over its length; it passes 1 for every loop.
    float normalizedTime() const;
    bool IsInTransition() const { return _next >= 0; }

    // Steps by seconds (already scaled by speed); Update calls it.
    void Advance(float seconds);
    void Update() override;

private:
    struct Parameter {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float value = 0.0f;
    };
    struct Binding {
        bool resolved = false;
        Transform* target = nullptr;
        Renderer* renderer = nullptr;
    };

    bool Validate(const AnimatorController& controller) const;
    int StateIndex(std::string_view name) const;
    Parameter* Find(std::string_view name, AnimatorParameterType type, const char* verb);
    bool Holds(const AnimatorCondition& condition, const Parameter* parameter) const;
    bool TryTransitions();
    void Enter(int state, float time, float fade);
    void ApplyPose();
    Binding& Bind(int state, int tween);
    float LocalTime(int state, float time) const;
    Vector4 Read(const Binding& binding, const AnimatorTween& tween) const;
    void Write(const Binding& binding, const AnimatorTween& tween, const Vector4& value);
    bool SameTarget(int stateA, int tweenA, int stateB, int tweenB);

    std::shared_ptr<const AnimatorController> _controller;
    std::map<std::string, Parameter, std::less<>> _parameters;
    std::vector<std::vector<Binding>> _bindings;
    // Each transition's states and parameters, looked up once per controller: transitions are tried every
    // frame, and comparing names there cost more than the rest of the animator. A state is known by the
    // first state of its name, as a name given to Play finds it.
    struct Route {
        bool fromAny = false;
        int from = -1, to = -1;
        std::vector<Parameter*> parameters;  // one per condition
    };
    std::vector<Route> _routes;
    std::vector<int> _firstOfName;  // for each state
    int _current = -1;
    float _time = 0.0f;
    int _next = -1;
    float _nextTime = 0.0f;
    float _fade = 0.0f;
    float _fadeDuration = 0.0f;
    // Values of the next state's targets when its fade began, for those the current state leaves alone.
    std::vector<Vector4> _snapshot;
};
