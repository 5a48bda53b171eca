#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/core/Routine.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class GameObject;
class Sprite;
class Transform;
struct StageConfig;

// The task bar made of two fixed layouts, for two and for three tasks: shows the one the stage needs and
// moves a frame from icon to icon as the cleaning stages complete.
class TaskBarController : public Component {
public:
    // Authored when the screen is built. Child 0 of each layout is not a task; children 1 onward are the
    // task icons, each with an Image.
    Ref<GameObject> twoTasks;
    Ref<GameObject> threeTasks;
    Ref<GameObject> taskFrame;  // carries an Animator with the triggers "Show" and "Hide"
    const Sprite* taskNotCompleteSprite = nullptr;
    const Sprite* taskCompleteSprite = nullptr;

    // The child index of the task in progress.
    int currentTask = 1;
    StageConfig* stage = nullptr;

    void Awake() override;

    void OnStageRequested(StageConfig* requested);
    void Init(int taskCount);
    void OnCleaningStageChanged(ToothIssueDefinition current, ToothIssueDefinition previous, int count);
    void OnStageFinished();

private:
    Routine CompleteTaskAfterDelay();
    void CompleteTask();
    void MoveFrameTo(const Transform* target) const;
    void FireFrameTrigger(const char* trigger) const;

    static constexpr float _completionDelay = 0.3f;
    // Completions announced but not yet shown: the stage end shows them at once before the counter resets.
    int _pendingCompletions = 0;
    std::vector<Subscription> _subscriptions;
};
