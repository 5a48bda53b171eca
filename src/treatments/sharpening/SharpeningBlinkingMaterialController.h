#pragma once

#include <memory>
#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

struct SharpeningConfig;

// Makes the parts to be filed blink so the player sees where to work. One material for every misshapen
// tooth, so that they all blink in step.
class SharpeningBlinkingMaterialController : public Component {
public:
    static inline Event<Material*> BlinkingStarted{"SharpeningBlinkingMaterialController.BlinkingStarted"};

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;

    Material* materialInstance() const { return _materialInstance.get(); }
    bool isBlinking() const { return _isBlinking; }

private:
    void OnCleaningStageChanged(ToothIssueDefinition current);

    SharpeningConfig* _config = nullptr;
    std::unique_ptr<Material> _materialInstance;
    bool _isBlinking = false;
    std::vector<Subscription> _subscriptions;
};
