/*
 * Ties a row of switches to the integers stored under the feature ids, 1 for on and 0 for off.
 * Start loads the stored values and then subscribes; from there a change of a switch writes the
 * values back through OnToggleChanged. The console panel edits the same switches rather than the
 * stored values. Switch and flag are paired by index alone, and the config has to be injected
 * before Start, or nothing is subscribed.
 */
#include "debug/DebugFeaturesToggleWindow.h"

#include <algorithm>

#include "game/FeaturesListConfig.h"
#include "platform/debug/DebugConsole.h"
#include "platform/debug/DebugUi.h"
#include "platform/di/Container.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Toggle.h"

DebugFeaturesToggleWindow::~DebugFeaturesToggleWindow() {
    DebugConsole::RemovePanel(*this);
}

void DebugFeaturesToggleWindow::Inject(Container& container) {
    _config = container.Resolve<FeaturesListConfig>();
}

void DebugFeaturesToggleWindow::Awake() {
    DebugConsole::AddPanel(*this);
}

size_t DebugFeaturesToggleWindow::Reach() const {
    if (_config == nullptr) return 0;
    // The shorter list sets the limit: with 5 switches and 3 flags, only indices 0 to 2 are used.
    return std::min(featureToggles.size(), _config->featuresList.size());
}

void DebugFeaturesToggleWindow::Start() {
    for (size_t k = 0; k < Reach(); ++k) {
        Toggle* toggle = featureToggles[k];
        if (toggle == nullptr) continue;
        // Set without notifying, so loading stores nothing. A flag with no stored value reads as 0
        // and shows off.
        toggle->SetIsOnWithoutNotify(Prefs::GetInt(_config->featuresList[k].FeatureId, 0) == 1);
        _subscriptions.push_back(toggle->onValueChanged.Subscribe([this](bool) { OnToggleChanged(); }));
    }
}

void DebugFeaturesToggleWindow::OnToggleChanged() {
    for (size_t k = 0; k < Reach(); ++k) {
        if (Toggle* toggle = featureToggles[k]) {
            // The handler is not told which switch changed, so it stores the state of each paired
            // one.
            Prefs::SetInt(_config->featuresList[k].FeatureId, toggle->isOn() ? 1 : 0);
        }
    }
}

void DebugFeaturesToggleWindow::ResetAllValues() {
    for (const Ref<Toggle>& toggle : featureToggles) {
        // This comes before the deletion because switching off runs the handler, which stores
        // zeros; in the other order those zeros would stay behind as overrides.
        if (toggle != nullptr) toggle->SetIsOn(false);
    }
    if (_config == nullptr) return;
    // Goes over the whole flag list, not just up to Reach, so flags without a switch are cleared
    // too.
    for (const auto& feature : _config->featuresList) Prefs::DeleteKey(feature.FeatureId);
}

void DebugFeaturesToggleWindow::DrawPanel(DebugUi& ui) {
    for (size_t k = 0; k < Reach(); ++k) {
        Toggle* toggle = featureToggles[k];
        if (toggle == nullptr) continue;
        bool on = toggle->isOn();
        if (ui.Checkbox(_config->featuresList[k].FeatureId, on)) toggle->SetIsOn(on);
    }
    ui.Text("Stored switches apply at the next start.");
    if (ui.Button("ResetAllValues")) ResetAllValues();
}
