/*
 * Moves a component between awake, enabled and disabled, with flags that keep a callback from
 * repeating within one transition.
 */
#include "platform/scene/Lifecycle.h"

#include "platform/core/RoutineScheduler.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

void Lifecycle::Wake(Component& c) {
    if (c._pendingConstruction || c._destroyed) return;
    if (!c._awoken) {
        // Set before the call, so waking again from inside Awake does not repeat it.
        c._awoken = true;
        c.Awake();
    }
    // Awake may have deactivated the object or disabled the component.
    if (c._enabled && c._gameObject->activeInHierarchy()) Enable(c);
}

void Lifecycle::Enable(Component& c) {
    if (c._enableNotified || c._destroyed) return;
    // Set before OnEnable, so an OnEnable that disables the component still gets its OnDisable.
    c._enableNotified = true;
    c._gameObject->scene().RefreshLive(c);
    c.OnEnable();
    if (!c._started) c._gameObject->scene().QueueStart(&c);
}

void Lifecycle::Sleep(Component& c) {
    Disable(c);
    // Disable alone leaves routines running.
    RoutineScheduler::StopAll(&c);
}

void Lifecycle::Disable(Component& c) {
    if (!c._enableNotified) return;
    c._enableNotified = false;
    c._gameObject->scene().RefreshLive(c);
    c.OnDisable();
}
