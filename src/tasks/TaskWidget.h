#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class CanvasGroup;
class Transform;

// One slot of the row of task widgets: visible when the stage has an issue kind for its order, and placed
// so that the visible slots form a row centred on their parent. Needs a CanvasGroup on its object.
class TaskWidget : public Component {
public:
    // The slot's position in the row, 0 first; authored.
    int taskOrder = 0;

    void Awake() override;

    void OnLevelIssuesDefined(const std::vector<ToothIssueDefinition>& levelIssues);

    int currentAmountOfTasks() const { return _currentAmountOfTasks; }

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<Transform> _transformCached;
    bool _showing = false;
    int _currentAmountOfTasks = 0;
    static constexpr float _showingLerpSpeed = 3;
    static constexpr float _distanceBetweenTasks = 200;
    static constexpr float _moveLeftPerTaskDistance = 100;
    std::vector<Subscription> _subscriptions;
};
