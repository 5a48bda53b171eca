#pragma once

#include <vector>

#include "platform/di/Container.h"
#include "platform/scene/Component.h"

class Installer;

// The scene's dependency context: when the scene has been built it runs every installer, then the scene's
// components (and those instantiated later) are injected from its container.
class SceneContext : public Component {
public:
    std::vector<Installer*> installers;

    Container& container() { return _container; }
    bool installed() const { return _installed; }
    // Runs the installers once; the scene calls it when its construction closes.
    void InstallBindings();
    void OnDestroy() override;

private:
    Container _container;
    bool _installed = false;
};
