#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/core/Routine.h"
#include "platform/events/Subscription.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;

// The icon of a task's issue kind: on a slot, the kind of the stage's task at that order; with order -1,
// the kind of the task in progress. Needs an Image on its object.
class TaskIconController : public Component {
public:
    int levelTaskOrder = -1;
    Sprite* plaqueSprite = nullptr;
    Sprite* cariesSprite = nullptr;
    Sprite* decaySprite = nullptr;
    Sprite* goldenFrillsSprite = nullptr;
    Sprite* bracletsSprite = nullptr;
    Sprite* engravingSprite = nullptr;
    Sprite* sharpeningSprite = nullptr;
    Sprite* destructionSprite = nullptr;
    Sprite* waterSuctionSprite = nullptr;
    ToothIssueDefinition currentIssue = ToothIssueDefinition::None;

    void Awake() override;
    void OnDestroy() override;

    Sprite* GetImageForIssue(ToothIssueDefinition issue) const;

private:
    void OnLevelIssuesDefined(const std::vector<ToothIssueDefinition>& issues);
    void OnCleaningStageChanged(ToothIssueDefinition current, ToothIssueDefinition previous);
    Routine SetIconAfterDelay(ToothIssueDefinition issue);

    Ref<Image> _image;
    Subscription _subscription;
};
