/*
 * Holds what the two event handlers leave for Update: the slot's issue and whether it is current.
 */
#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Transform;

// The halo behind a slot's icon, swelling while the slot's task is in progress.
class TaskIconBackgroundController : public Component {
public:
    // Zero-based place in the level's issue list; must not be negative.
    int taskOrder = 0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    bool showing() const { return _showing; }

private:
    Ref<Transform> _transformCached;
    // Stays None until the level's issues are announced, so the halo cannot show before that.
    ToothIssueDefinition _assosiatedIssue = ToothIssueDefinition::None;
    bool _showing = false;
    static constexpr float _showingScale = 2.2f;
    static constexpr float _showingLerpSpeed = 3;
    std::vector<Subscription> _subscriptions;
};
