#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Light;
struct LightConfig;

// Sets the scene's light and ambient colour from the bound lighting record, once per scene load.
class LightController : public Component {
public:
    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;

private:
    LightConfig* _config = nullptr;
    Ref<Light> _lightCached;
};
