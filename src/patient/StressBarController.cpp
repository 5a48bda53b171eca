/*
 * Maps each reported level straight onto the image: 0.25 fills a quarter of it and takes the
 * colour a quarter of the way from low to high. Without a config or an image nothing is subscribed
 * and the image keeps its look from the scene.
 */
#include "patient/StressBarController.h"

#include "patient/StressConfig.h"
#include "patient/StressController.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

void StressBarController::Inject(Container& container) {
    _config = container.Resolve<StressConfig>();
}

void StressBarController::Awake() {
    _image = GetComponent<Image>();
    if (_image == nullptr) Log::Error("StressBarController: no Image on " + name());
    if (_config == nullptr || _image == nullptr) return;
    _subscriptions.push_back(StressController::LevelChanged.Subscribe([this](float level) {
        _image->SetFillAmount(level);
        _image->SetColor(Color::Lerp(_config->lowStressColor, _config->highStressColor, level));
    }));
}
