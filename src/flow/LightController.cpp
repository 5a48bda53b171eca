/*
 * Copies the bound lighting record onto the object's light and the global render settings. Start
 * does the copying and relies on Inject and Awake having supplied the record and the light.
 */
#include "flow/LightController.h"

#include "flow/LightConfig.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"

void LightController::Inject(Container& container) {
    _config = container.Resolve<LightConfig>();
}

void LightController::Awake() {
    _lightCached = GetComponent<Light>();
}

void LightController::Start() {
    if (_config == nullptr) {
        Log::Error("LightController " + name() + ": no LightConfig bound");
        return;
    }
    // A missing light loses only the intensity; the ambient colour does not depend on it and is
    // still set below.
    if (_lightCached == nullptr) {
        Log::Error("LightController " + name() + ": no Light on its object");
    } else {
        _lightCached->intensity = _config->intensity;
    }
    RenderSettings::ambientLight = _config->ambient;
}
