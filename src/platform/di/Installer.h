#pragma once

class Container;

// Binds records into the scene's container before any component is injected.
class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
};
