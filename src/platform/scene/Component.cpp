/*
 * Passes a component's requests on: enabling goes to Lifecycle, update sleep to the scene,
 * routines and delayed calls to RoutineScheduler with the component as their owner. Starting a
 * routine or a delayed call reads the object, so the component must be attached by then. The
 * destructor stops the routines before it gives up the slot.
 */
#include "platform/scene/Component.h"

#include "platform/core/RoutineScheduler.h"
#include "platform/events/TraceValue.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneSlots.h"

Component::~Component() {
    RoutineScheduler::StopAll(this);
    SceneSlots::Release(_slot);
}

Transform& Component::transform() const { return _gameObject->transform(); }

const std::string& Component::name() const { return _gameObject->name; }

void Component::SetUpdateAsleep(bool asleep) {
    if (_updateAsleep == asleep) return;
    _updateAsleep = asleep;
    // Before attachment only the flag is kept, as there is no scene to tell.
    if (_gameObject != nullptr) _gameObject->scene().RefreshLive(*this);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Until the component has awoken, and while its object is inactive, only the flag changes;
    // Lifecycle::Wake reads it later.
    if (!_awoken || _pendingConstruction || !_gameObject->activeInHierarchy()) return;
    if (enabled) {
        Lifecycle::Enable(*this);
    } else {
        Lifecycle::Disable(*this);
    }
}

// Already true while OnEnable runs, and already false while OnDisable runs.
bool Component::isActiveAndEnabled() const { return _enableNotified; }

RoutineId Component::StartRoutine(Routine routine) {
    // A routine cannot run on an inactive object, as in the engine the game was designed on.
    if (!_gameObject->activeInHierarchy() || _destroyed) return 0;
    return RoutineScheduler::Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { RoutineScheduler::Stop(id); }

void Component::StopAllRoutines() { RoutineScheduler::StopAll(this); }

RoutineId Component::Invoke(float delay, std::function<void()> call) {
    if (!_gameObject->activeInHierarchy() || _destroyed) return 0;
    return RoutineScheduler::Invoke(this, delay, std::move(call));
}

void Component::CancelInvoke() { RoutineScheduler::CancelInvokes(this); }

void Component::WriteTrace(std::string& out) const { WriteTraceString(out, _gameObject->name); }
