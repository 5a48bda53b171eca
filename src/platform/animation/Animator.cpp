/*
 * Plays a controller's states on the transforms, material properties and float parameters they
 * animate. SetController checks the data, resolves names to indexes and pointers, and enters the
 * first state. From then on each Advance moves the clocks, ends a finished fade, writes the pose
 * and only then tests transitions. Enter starts a state either at once, as `_current`, or as
 * `_next`, fading in while `_current` still plays. An index of -1 means there is no such state,
 * and setters only store values for the next transition test to read.
 */
#include "platform/animation/Animator.h"

#include <fmt/format.h>

#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {

// The name getters return references, so the empty answer needs an object that outlives the call.
const std::string noState;

bool IsMaterialProperty(AnimatedProperty property) {
    return property == AnimatedProperty::MaterialColor || property == AnimatedProperty::MaterialFloat;
}

// Interpolates between the two keys around `time` and holds the end values outside them; keys must
// be in time order. With keys of 0 at 0 s and 10 at 2 s, 0.5 s gives 2.5, or about 1.56 with
// EaseInOut, whose smooth step turns 0.25 into 0.156. The ease is taken from the key that begins
// the segment.
Vector4 Sample(const std::vector<AnimatorKeyframe>& keys, float time) {
    if (keys.empty()) return Vector4::zero;
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const AnimatorKeyframe& a = keys[i];
        const AnimatorKeyframe& b = keys[i + 1];
        // Two keys at the same time make a step: at that exact time the earlier key's value still
        // shows, and just after it the later one's.
        if (time > b.time) continue;
        float span = b.time - a.time;
        float u = span > 0.0f ? (time - a.time) / span : 1.0f;
        if (a.ease == KeyframeEase::EaseInOut) u = Mathf::SmoothStep(0.0f, 1.0f, u);
        return Vector4::LerpUnclamped(a.value, b.value, u);
    }
    return keys.back().value;
}

}  // namespace

// Logs the first problem found and refuses the controller. The playing code relies on these
// checks: it uses state indexes and consumes trigger parameters without testing them again.
bool Animator::Validate(const AnimatorController& c) const {
    auto fail = [&](const std::string& problem) {
        Log::Error(fmt::format("Animator on '{}' cannot use controller '{}': {}", name(), c.name, problem));
        return false;
    };
    auto hasState = [&](std::string_view state) {
        for (const AnimatorState& s : c.states) {
            if (s.name == state) return true;
        }
        return false;
    };
    auto parameterType = [&](std::string_view parameter, AnimatorParameterType& type) {
        for (const AnimatorParameter& p : c.parameters) {
            if (p.name == parameter) {
                type = p.type;
                return true;
            }
        }
        return false;
    };
    if (c.states.empty()) return fail("it has no states");
    if (!c.defaultState.empty() && !hasState(c.defaultState)) {
        return fail(fmt::format("no default state '{}'", c.defaultState));
    }
    for (const AnimatorState& s : c.states) {
        // Written as a negated comparison so that a NaN length is refused too.
        if (!(s.length >= 0.0f)) return fail(fmt::format("state '{}' has length {}", s.name, s.length));
        for (const AnimatorTween& tween : s.tweens) {
            if (tween.keys.empty()) return fail(fmt::format("a tween of state '{}' has no keys", s.name));
            for (size_t i = 1; i < tween.keys.size(); ++i) {
                // Equal times pass, since they are how a tween makes a step.
                if (tween.keys[i].time < tween.keys[i - 1].time) {
                    return fail(fmt::format("a tween of state '{}' has keys out of time order", s.name));
                }
            }
            AnimatorParameterType type;
            // A channel whose name is not declared as a parameter is accepted, because
            // SetController adds one for it. `type` is set only when the lookup succeeds, so it
            // must be read after it.
            if (tween.property == AnimatedProperty::Channel && parameterType(tween.name, type) &&
                type != AnimatorParameterType::Float) {
                return fail(fmt::format("channel '{}' is a parameter that is not a float", tween.name));
            }
        }
    }
    for (const AnimatorTransition& t : c.transitions) {
        if (t.from != AnimatorTransition::anyState && !hasState(t.from)) {
            return fail(fmt::format("a transition leaves unknown state '{}'", t.from));
        }
        if (!hasState(t.to)) return fail(fmt::format("a transition enters unknown state '{}'", t.to));
        // With neither, nothing would hold the transition back, and it would be taken at the first
        // test.
        if (t.conditions.empty() && !t.hasExitTime) {
            return fail(fmt::format("the transition from '{}' to '{}' has no condition and no exit time",
                                    t.from, t.to));
        }
        for (const AnimatorCondition& condition : t.conditions) {
            AnimatorParameterType type;
            if (!parameterType(condition.parameter, type)) {
                return fail(fmt::format("a transition tests unknown parameter '{}'", condition.parameter));
            }
            bool fits = false;
            switch (condition.mode) {
                case ConditionMode::Trigger:
                    fits = type == AnimatorParameterType::Trigger;
                    break;
                case ConditionMode::If:
                case ConditionMode::IfNot:
                    // A trigger may also be tested as a bool; only the Trigger mode uses it up.
                    fits = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
                    break;
                case ConditionMode::Greater:
                case ConditionMode::Less:
                    fits = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
                    break;
                case ConditionMode::Equals:
                case ConditionMode::NotEqual:
                    // Holds compares these as whole numbers, which would drop a float's fraction.
                    fits = type == AnimatorParameterType::Int;
                    break;
            }
            if (!fits)
                return fail(
                    fmt::format("parameter '{}' has the wrong type for its condition", condition.parameter));
        }
    }
    return true;
}

// Replaces the controller and restarts from its default state with default parameter values. A
// null or refused controller changes nothing, so the previous one goes on playing.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (controller == nullptr) {
        Log::Error(fmt::format("Animator on '{}' got no controller", name()));
        return;
    }
    if (!Validate(*controller)) return;
    _controller = std::move(controller);
    _parameters.clear();
    for (const AnimatorParameter& p : _controller->parameters) _parameters[p.name] = {p.type, p.defaultValue};
    // Fresh, unresolved bindings, one per tween: targets found for the previous controller mean
    // nothing here.
    _bindings.assign(_controller->states.size(), {});
    for (size_t s = 0; s < _controller->states.size(); ++s) {
        _bindings[s].resize(_controller->states[s].tweens.size());
        for (const AnimatorTween& tween : _controller->states[s].tweens) {
            // Adds nothing when the parameter is declared, so its default value survives.
            if (tween.property == AnimatedProperty::Channel) _parameters.try_emplace(tween.name);
        }
    }
    _firstOfName.clear();
    // A transition names a state, and a repeated name means the first one that has it. This table
    // gives that index for each state, so TryTransitions compares numbers instead of strings.
    for (const AnimatorState& state : _controller->states) _firstOfName.push_back(StateIndex(state.name));
    // Routes point straight into `_parameters`, so they are built after the declared parameters
    // and the channels have all been added; clearing that map means rebuilding them.
    _routes.clear();
    for (const AnimatorTransition& t : _controller->transitions) {
        // TryTransitions does not read the `from` index of an any-state route.
        Route route{t.from == AnimatorTransition::anyState, StateIndex(t.from), StateIndex(t.to), {}};
        for (const AnimatorCondition& condition : t.conditions) {
            auto found = _parameters.find(condition.parameter);
            route.parameters.push_back(found != _parameters.end() ? &found->second : nullptr);
        }
        _routes.push_back(std::move(route));
    }
    // The old indexes refer to the previous controller's states and must be gone before Enter
    // runs.
    _current = -1;
    _next = -1;
    int first = _controller->defaultState.empty() ? 0 : StateIndex(_controller->defaultState);
    Enter(first, 0.0f, 0.0f);
}

// Gives the first state of that name, or -1 when there is none or no controller is set.
int Animator::StateIndex(std::string_view stateName) const {
    if (_controller == nullptr) return -1;
    for (size_t i = 0; i < _controller->states.size(); ++i) {
        if (_controller->states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

// Shared by the setters. The type must match exactly, so SetFloat on an Int parameter is logged
// and ignored; `verb` only words the message. The pointer is good until SetController next clears
// the parameters.
Animator::Parameter* Animator::Find(std::string_view parameter, AnimatorParameterType type,
                                    const char* verb) {
    auto it = _parameters.find(parameter);
    if (it == _parameters.end()) {
        Log::Error(
            fmt::format("Animator on '{}' cannot {} '{}': no such parameter", name(), verb, parameter));
        return nullptr;
    }
    if (it->second.type != type) {
        Log::Error(
            fmt::format("Animator on '{}' cannot {} '{}': it is another type", name(), verb, parameter));
        return nullptr;
    }
    return &it->second;
}

// The trigger stays set until a transition that waits for it is taken or ResetTrigger clears it.
// Setting it twice before then still counts once.
void Animator::SetTrigger(std::string_view parameter) {
    if (Parameter* p = Find(parameter, AnimatorParameterType::Trigger, "set trigger")) p->value = 1.0f;
}

void Animator::ResetTrigger(std::string_view parameter) {
    if (Parameter* p = Find(parameter, AnimatorParameterType::Trigger, "reset trigger")) p->value = 0.0f;
}

void Animator::SetBool(std::string_view parameter, bool value) {
    if (Parameter* p = Find(parameter, AnimatorParameterType::Bool, "set bool"))
        p->value = value ? 1.0f : 0.0f;
}

void Animator::SetFloat(std::string_view parameter, float value) {
    if (Parameter* p = Find(parameter, AnimatorParameterType::Float, "set float")) p->value = value;
}

// Values of all types are kept as floats, so whole numbers are exact only up to 16777216 either
// way from zero.
void Animator::SetInteger(std::string_view parameter, int value) {
    if (Parameter* p = Find(parameter, AnimatorParameterType::Int, "set integer"))
        p->value = static_cast<float>(value);
}

// The getters, unlike the setters, log nothing and ignore the type: an unknown name reads as false
// or 0, and a trigger reads as true while it is pending.
bool Animator::GetBool(std::string_view parameter) const {
    auto it = _parameters.find(parameter);
    return it != _parameters.end() && it->second.value != 0.0f;
}

float Animator::GetFloat(std::string_view parameter) const {
    auto it = _parameters.find(parameter);
    return it != _parameters.end() ? it->second.value : 0.0f;
}

int Animator::GetInteger(std::string_view parameter) const {
    return static_cast<int>(GetFloat(parameter));
}

bool Animator::HasParameter(std::string_view parameter) const {
    return _parameters.contains(parameter);
}

// Jumps to the state with no blend, dropping any fade in progress. The start is a share of the
// state's length: 0.5 of a 2 s state begins at 1 s. Parameters, pending triggers among them, are
// kept.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    int state = StateIndex(stateName);
    if (state < 0) {
        Log::Error(fmt::format("Animator on '{}' has no state '{}' to play", name(), stateName));
        return;
    }
    _next = -1;
    Enter(state, normalizedTime * _controller->states[static_cast<size_t>(state)].length, 0.0f);
}

// During a fade this is still the outgoing state; the incoming one is nextStateName until the fade
// ends.
const std::string& Animator::currentStateName() const {
    return _current >= 0 ? _controller->states[static_cast<size_t>(_current)].name : noState;
}

const std::string& Animator::nextStateName() const {
    return _next >= 0 ? _controller->states[static_cast<size_t>(_next)].name : noState;
}

// Not wrapped for loops: 3 s into a 2 s loop gives 1.5, so an exit time above 1 can wait for later
// rounds. A state of zero length counts as finished at once.
float Animator::normalizedTime() const {
    if (_current < 0) return 0.0f;
    float length = _controller->states[static_cast<size_t>(_current)].length;
    return length > 0.0f ? _time / length : 1.0f;
}

bool Animator::Holds(const AnimatorCondition& condition, const Parameter* parameter) const {
    const float value = parameter != nullptr ? parameter->value : 0.0f;
    switch (condition.mode) {
        case ConditionMode::Trigger:
        case ConditionMode::If:
            return value != 0.0f;
        case ConditionMode::IfNot:
            return value == 0.0f;
        case ConditionMode::Greater:
            return value > condition.threshold;
        case ConditionMode::Less:
            return value < condition.threshold;
        case ConditionMode::Equals:
            // Both sides are cut to whole numbers first, so a threshold of 2.7 equals a value of
            // 2.
            return static_cast<int>(value) == static_cast<int>(condition.threshold);
        case ConditionMode::NotEqual:
            return static_cast<int>(value) != static_cast<int>(condition.threshold);
    }
    return false;
}

// Takes at most one transition per call: any-state routes come first, then those leaving the
// current state, each group in the controller's order, and the first that passes wins.
bool Animator::TryTransitions() {
    const int current = _current >= 0 ? _firstOfName[static_cast<size_t>(_current)] : -1;
    for (bool fromAny : {true, false}) {
        for (size_t i = 0; i < _controller->transitions.size(); ++i) {
            const AnimatorTransition& t = _controller->transitions[i];
            const Route& route = _routes[i];
            if (route.fromAny != fromAny) continue;
            if (!fromAny && route.from != current) continue;
            // Without this, an any-state route whose conditions stay true would restart its own
            // state again and again.
            if (fromAny && route.to == current && !t.canTransitionToSelf) continue;
            if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
            bool holds = true;
            for (size_t c = 0; c < t.conditions.size(); ++c)
                holds = holds && Holds(t.conditions[c], route.parameters[c]);
            if (!holds) continue;
            // Triggers are used up only once the whole transition is chosen, so one whose other
            // conditions fail leaves its trigger pending. The pointer is not null here, as
            // Validate has found each condition's parameter.
            for (size_t c = 0; c < t.conditions.size(); ++c) {
                if (t.conditions[c].mode == ConditionMode::Trigger) route.parameters[c]->value = 0.0f;
            }
            Enter(route.to, 0.0f, t.duration);
            return true;
        }
    }
    return false;
}

// Starts a state at `time`. With a positive fade and a state already playing it becomes `_next`
// and the old one plays on; otherwise it replaces the current state at once.
void Animator::Enter(int state, float time, float fade) {
    if (fade > 0.0f && _current >= 0) {
        _next = state;
        _nextTime = time;
        _fade = 0.0f;
        _fadeDuration = fade;
        const AnimatorState& next = _controller->states[static_cast<size_t>(state)];
        // Records what the incoming tweens' targets hold now. ApplyPose blends from these values
        // where the outgoing state does not animate the same thing.
        _snapshot.assign(next.tweens.size(), Vector4::zero);
        for (size_t i = 0; i < next.tweens.size(); ++i) {
            const Binding& binding = Bind(state, static_cast<int>(i));
            if (binding.target != nullptr) _snapshot[i] = Read(binding, next.tweens[i]);
        }
    } else {
        _current = state;
        _time = time;
        _next = -1;
    }
    // Raised when a fade begins, not when it ends, and before the new state's pose is written.
    stateEntered.Raise(_controller->states[static_cast<size_t>(state)].name);
    ApplyPose();
}

void Animator::Update() {
    Advance(Time::deltaTime() * speed);
}

// Each state's clock runs at its own speed, while the fade counts plain `seconds`, so a slow state
// does not lengthen its fade. Does nothing until a controller is set.
void Animator::Advance(float seconds) {
    if (_controller == nullptr || _current < 0) return;
    _time += seconds * _controller->states[static_cast<size_t>(_current)].speed;
    if (_next >= 0) {
        _nextTime += seconds * _controller->states[static_cast<size_t>(_next)].speed;
        _fade += seconds;
        // The small tolerance ends the fade on the intended frame when the summed steps land a
        // hair short of the duration.
        if (_fade >= _fadeDuration - 1e-6f) {
            _current = _next;
            // The incoming state keeps the time it gathered during the fade, so its motion goes on
            // without a jump.
            _time = _nextTime;
            _next = -1;
        }
    }
    ApplyPose();
    // Transitions wait while a fade runs, so a trigger set meanwhile is answered after it. Testing
    // after the clocks have moved lets exit times see the time just reached.
    if (_next < 0) TryTransitions();
}

// Turns a running clock into a time within the state. For a length of 2, a time of 5 gives 1 in a
// loop and 2 otherwise, while exactly 4 gives 2 in both.
float Animator::LocalTime(int state, float time) const {
    const AnimatorState& s = _controller->states[static_cast<size_t>(state)];
    if (s.length <= 0.0f) return 0.0f;
    // A finished loop shows its last frame rather than wrapping to its first.
    if (s.loop && (time < s.length || Mathf::Repeat(time, s.length) > 0.0f))
        return Mathf::Repeat(time, s.length);
    return Mathf::Clamp(time, 0.0f, s.length);
}

// Finds a tween's target on first use and remembers it. A null target means the tween is to be
// skipped, which callers must check before Read or Write.
Animator::Binding& Animator::Bind(int state, int tween) {
    Binding& binding = _bindings[static_cast<size_t>(state)][static_cast<size_t>(tween)];
    if (binding.resolved) return binding;
    // Set before the search so that a failure is remembered too: it is logged once instead of
    // every frame, and a child added later is not picked up until SetController runs again.
    binding.resolved = true;
    const AnimatorState& s = _controller->states[static_cast<size_t>(state)];
    const AnimatorTween& t = s.tweens[static_cast<size_t>(tween)];
    if (t.property == AnimatedProperty::Channel) {
        // A channel writes a parameter and not a transform; the target is set only to mark the
        // binding as usable.
        binding.target = &transform();
        return binding;
    }
    Transform* target = t.path.empty() ? &transform() : transform().Find(t.path);
    if (target == nullptr) {
        Log::Error(
            fmt::format("Animator on '{}': state '{}' animates missing child '{}'", name(), s.name, t.path));
        return binding;
    }
    if (IsMaterialProperty(t.property)) {
        binding.renderer = target->gameObject().GetComponent<Renderer>();
        if (binding.renderer == nullptr) {
            Log::Error(fmt::format(
                "Animator on '{}': state '{}' animates material property '{}' of '{}', which has no "
                "renderer",
                name(), s.name, t.name, target->gameObject().name));
            // Leaves the target null although the child exists, so the tween is skipped and the
            // missing renderer is never used.
            return binding;
        }
    }
    binding.target = target;
    return binding;
}

// The counterpart of Write: single numbers travel in x, so that all properties can be blended as
// one Vector4.
Vector4 Animator::Read(const Binding& binding, const AnimatorTween& tween) const {
    switch (tween.property) {
        case AnimatedProperty::LocalPosition:
            return binding.target->localPosition();
        case AnimatedProperty::LocalScale:
            return binding.target->localScale();
        case AnimatedProperty::LocalEulerAngles:
            return binding.target->localEulerAngles();
        case AnimatedProperty::MaterialColor:
            return Vector4(binding.renderer->material()->GetColor(tween.name));
        case AnimatedProperty::MaterialFloat:
            return {binding.renderer->material()->GetFloat(tween.name), 0.0f, 0.0f, 0.0f};
        case AnimatedProperty::Channel:
            return {GetFloat(tween.name), 0.0f, 0.0f, 0.0f};
    }
    return Vector4::zero;
}

void Animator::Write(const Binding& binding, const AnimatorTween& tween, const Vector4& value) {
    switch (tween.property) {
        case AnimatedProperty::LocalPosition:
            binding.target->SetLocalPosition(value);
            break;
        case AnimatedProperty::LocalScale:
            binding.target->SetLocalScale(value);
            break;
        case AnimatedProperty::LocalEulerAngles:
            binding.target->SetLocalEulerAngles(value);
            break;
        case AnimatedProperty::MaterialColor:
            binding.renderer->material()->SetColor(tween.name, Color(value));
            break;
        case AnimatedProperty::MaterialFloat:
            binding.renderer->material()->SetFloat(tween.name, value.x);
            break;
        case AnimatedProperty::Channel:
            // This overwrites the parameter at each pose, so a value given by SetFloat lasts only
            // until the next one while the channel is animated.
            _parameters[tween.name].value = value.x;
            break;
    }
}

// Tells whether two tweens drive the same value. A transform property is settled by its kind and
// target; material properties and channels need the same name as well, as one material can have
// several animated at once.
bool Animator::SameTarget(int stateA, int tweenA, int stateB, int tweenB) {
    const AnimatorTween& a =
        _controller->states[static_cast<size_t>(stateA)].tweens[static_cast<size_t>(tweenA)];
    const AnimatorTween& b =
        _controller->states[static_cast<size_t>(stateB)].tweens[static_cast<size_t>(tweenB)];
    if (a.property != b.property) return false;
    // Channels belong to the animator itself, so their paths do not matter.
    if (a.property != AnimatedProperty::Channel &&
        Bind(stateA, tweenA).target != Bind(stateB, tweenB).target) {
        return false;
    }
    return a.property == AnimatedProperty::LocalPosition || a.property == AnimatedProperty::LocalScale ||
           a.property == AnimatedProperty::LocalEulerAngles || a.name == b.name;
}

// Writes the pose for the present clocks. Outside a fade the current state's tweens are written as
// sampled; during one, each incoming tween is blended once, and what only the outgoing state
// animates is written afterwards.
void Animator::ApplyPose() {
    const AnimatorState& current = _controller->states[static_cast<size_t>(_current)];
    const float currentTime = LocalTime(_current, _time);
    if (_next < 0) {
        for (size_t i = 0; i < current.tweens.size(); ++i) {
            const Binding& binding = Bind(_current, static_cast<int>(i));
            if (binding.target != nullptr)
                Write(binding, current.tweens[i], Sample(current.tweens[i].keys, currentTime));
        }
        return;
    }
    const AnimatorState& next = _controller->states[static_cast<size_t>(_next)];
    const float nextTime = LocalTime(_next, _nextTime);
    // Enter sets `_next` only for a positive fade, so the divisor is not zero. At 0.1 s of a 0.4 s
    // fade the weight is 0.25, and a value going from 0 to 10 shows 2.5.
    const float weight = Mathf::Clamp01(_fade / _fadeDuration);
    std::vector<bool> sharedWithNext(current.tweens.size(), false);
    for (size_t i = 0; i < next.tweens.size(); ++i) {
        const Binding& binding = Bind(_next, static_cast<int>(i));
        if (binding.target == nullptr) continue;
        Vector4 from = _snapshot[i];
        for (size_t j = 0; j < current.tweens.size(); ++j) {
            if (SameTarget(_next, static_cast<int>(i), _current, static_cast<int>(j))) {
                // The outgoing state is still moving, so the blend starts from its present sample
                // and not from the value recorded when the fade began.
                from = Sample(current.tweens[j].keys, currentTime);
                sharedWithNext[j] = true;
                break;
            }
        }
        Write(binding, next.tweens[i],
              Vector4::LerpUnclamped(from, Sample(next.tweens[i].keys, nextTime), weight));
    }
    for (size_t j = 0; j < current.tweens.size(); ++j) {
        // Writing a shared value again would undo the blend above. The rest play at full strength
        // until the fade ends, then keep their last value unless something else writes it.
        if (sharedWithNext[j]) continue;
        const Binding& binding = Bind(_current, static_cast<int>(j));
        if (binding.target != nullptr)
            Write(binding, current.tweens[j], Sample(current.tweens[j].keys, currentTime));
    }
}
