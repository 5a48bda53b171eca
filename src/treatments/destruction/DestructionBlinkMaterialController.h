#pragma once

#include <memory>
#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

struct DestructionConfig;

// Makes the broken parts of the teeth blink so the player sees where to work. One material for every
// broken part, so that they all blink in step.
class DestructionBlinkMaterialController : public Component {
public:
    static inline Event<Material*> BlinkingStarted{"DestructionBlinkMaterialController.BlinkingStarted"};

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;

    Material* materialInstance() const { return _materialInstance.get(); }
    bool isBlinking() const { return _isBlinking; }

private:
    void OnCleaningStageChanged(ToothIssueDefinition current);

    DestructionConfig* _config = nullptr;
    std::unique_ptr<Material> _materialInstance;
    bool _isBlinking = false;
    std::vector<Subscription> _subscriptions;
};
