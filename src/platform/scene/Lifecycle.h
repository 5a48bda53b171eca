#pragma once

class Component;

// The lifecycle transitions of one component, shared by activation, enabling and construction.
class Lifecycle {
public:
    // The component's object became active in the hierarchy: Awake once, then OnEnable if enabled.
    static void Wake(Component& component);
    static void Enable(Component& component);
    // OnDisable if it had been enabled; its routines stop.
    static void Sleep(Component& component);
    static void Disable(Component& component);
};
