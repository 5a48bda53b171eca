#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class CapsuleCollider;
struct ToolsConfig;
struct ToolsSetConfig;

// A dentist's tool in the hand, working while it touches what it treats.
class Tool : public Component {
public:
    static inline Event<bool> Working{"Tool.Working"};

    ToothIssueDefinition fixedIssue = ToothIssueDefinition::None;

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

    // Looked up anew at every use; nullptr when no set of records is reachable.
    ToolsConfig* GetCurrentConfig();
    void OnToolActivated(bool activated);
    void OnStageFinished();

    CapsuleCollider* contactVolume() const { return _collider; }
    bool working() const { return _working; }

private:
    void OnContact();

    ToolsSetConfig* _toolSetConfig = nullptr;
    Ref<CapsuleCollider> _collider;
    Ref<Transform> _transformCached;
    float _workingTimer = 0;
    bool _working = false;
    std::vector<Subscription> _subscriptions;
};
