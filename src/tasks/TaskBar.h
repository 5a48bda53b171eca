#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/core/Routine.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class GameObject;
class Image;
class RectTransform;
class Sprite;
struct StageConfig;
struct Template;

// The task row built at run time: one element per estimated task at the stage start, ticked off and slid
// along under a fixed frame as the cleaning stages complete, torn down at the stage end.
class TaskBar : public Component {
public:
    // Authored when the screen is built.
    const Template* taskElement = nullptr;  // one element: a RectTransform with an Image
    Ref<GameObject> taskFrame;        // carries an Animator with the triggers "Show" and "Hide"
    const Sprite* taskCompleteSprite = nullptr;
    float elementSpacing = 0;
    Ref<RectTransform> taskBarPivot;  // holds the elements
    Ref<RectTransform> decoBar;

    int currentTask = 0;
    float barWidth = 0;
    std::vector<Ref<Image>> taskElementIcons;
    std::vector<Ref<GameObject>> taskElements;
    int amountOfTasks = 0;
    StageConfig* currentStage = nullptr;
    ToothIssueDefinition currentIssue = ToothIssueDefinition::None;

    void Awake() override;

    void OnStageRequested(StageConfig* stage);
    void OnStageStarted();
    void InitElements();
    void OnCleaningStageChanged(ToothIssueDefinition current, ToothIssueDefinition previous, int count);
    void OnStageFinished();

private:
    void CompleteTask();
    Routine Slide(float from, float to);
    Routine Expand();
    void DestroyElements();
    void FireFrameTrigger(const char* trigger) const;

    static constexpr float _elementSize = 100;
    static constexpr float _elementY = 25;
    static constexpr float _slideDuration = 0.7f;
    static constexpr float _expandDelay = 0.3f;
    static constexpr float _expandDuration = 0.5f;
    std::vector<Subscription> _subscriptions;
};
