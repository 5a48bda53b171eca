/*
 * Picks one of three sprites each time a stress level is reported; without a config or an image it
 * subscribes to nothing.
 */
#include "patient/StressEmojiController.h"

#include "patient/StressConfig.h"
#include "patient/StressController.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

void StressEmojiController::Inject(Container& container) {
    _config = container.Resolve<StressConfig>();
}

void StressEmojiController::Awake() {
    _image = GetComponent<Image>();
    if (_image == nullptr) Log::Error("StressEmojiController: no Image on " + name());
    if (_config == nullptr || _image == nullptr) return;
    _subscriptions.push_back(StressController::LevelChanged.Subscribe([this](float level) {
        // The bounds are inclusive and tested upwards, so the medium one must lie above the small
        // one for its sprite to show. With bounds of 0.3 and 0.6, a level of 0.3 is small, 0.6 is
        // medium and 0.61 is high.
        if (level <= _config->smallStressValue) {
            _image->SetSprite(_config->smallStressEmoji);
        } else if (level <= _config->mediumStressValue) {
            _image->SetSprite(_config->mediumStressEmoji);
        } else {
            _image->SetSprite(_config->highStressEmoji);
        }
    }));
}
