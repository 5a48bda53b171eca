/*
 * Shows a tip object when stress rises above the medium value, and hides it in the middle band and
 * at each stage start.
 */
#include "patient/HighStressTip.h"

#include "flow/StagesController.h"
#include "game/StageConfig.h"
#include "patient/StressConfig.h"
#include "patient/StressController.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

void HighStressTip::Inject(Container& container) {
    _config = container.Resolve<StressConfig>();
}

void HighStressTip::Awake() {
    if (tip == nullptr) {
        Log::Error("HighStressTip: no tip object on " + name());
        return;
    }
    Hide();
    _subscriptions.push_back(StagesController::StageStarted.Subscribe([this](int, StageConfig*) { Hide(); }));
    // Without a config there are no bands to compare with, so the tip just stays hidden.
    if (_config == nullptr) return;
    _subscriptions.push_back(StressController::LevelChanged.Subscribe([this](float level) {
        // A drop straight to the low band leaves the tip as it is.
        if (level <= _config->smallStressValue) return;
        // With bands at 0.3 and 0.6, a level of 0.7 shows the tip and 0.5 hides it.
        if (level <= _config->mediumStressValue) {
            Hide();
        } else if (!tip->activeSelf()) {
            tip->SetActive(true);
        }
    }));
}

void HighStressTip::Hide() {
    // The tip is not checked for null here, because Awake returns before any call when it is
    // missing.
    if (tip->activeSelf()) tip->SetActive(false);
}
