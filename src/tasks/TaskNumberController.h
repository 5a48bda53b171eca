#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class GameObject;
class Text;
class Transform;

// The count of teeth still to fix in a slot's task, shown under the slot while the task is in progress; it
// bounces at each change. Order -1 counts the task in progress, whatever its kind. Needs a Text among its
// children.
class TaskNumberController : public Component {
public:
    int taskOrder = 0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    int amount() const { return _amount; }

private:
    void OnCleaningStageChanged(ToothIssueDefinition current, int count);
    void OnIssueFixed(ToothIssueDefinition issue);
    void UpdateText();

    Ref<Text> _numberLabel;
    Ref<GameObject> _objectCached;
    int _amount = 0;
    Ref<Transform> _textTransform;
    ToothIssueDefinition _assosiatedIssue = ToothIssueDefinition::None;
    static constexpr float _lerpSpeed = 2;
    static constexpr float _sizeBounce = 1.5f;
    std::vector<Subscription> _subscriptions;
};
