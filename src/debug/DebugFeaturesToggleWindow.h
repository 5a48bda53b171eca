#pragma once

#include <string>
#include <vector>

#include "platform/debug/DebugPanel.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Toggle;
struct FeaturesListConfig;

// A switch per feature flag, stored on the device, where a stored value overrides the flag list; the
// stage list and other start-up choices follow at the next start.
class DebugFeaturesToggleWindow : public Component, public DebugPanel {
public:
    // One per entry of the flag list, in its order.
    std::vector<Ref<Toggle>> featureToggles;

    ~DebugFeaturesToggleWindow() override;
    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;

    // Every switch off, then every stored override deleted: the flag list decides again.
    void ResetAllValues();

    std::string PanelTitle() const override { return "Feature toggles"; }
    void DrawPanel(DebugUi& ui) override;

private:
    void OnToggleChanged();
    size_t Reach() const;

    FeaturesListConfig* _config = nullptr;
    std::vector<Subscription> _subscriptions;
};
