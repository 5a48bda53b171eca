#pragma once

#include "game/ToothIssueDefinition.h"
#include "platform/core/Routine.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Animator;

// The task row's frame: in for the stage's first task, out and back in between tasks, out after the last.
// Drives the "Showing" switch of the Animator on its object.
class TaskAnimationController : public Component {
public:
    static constexpr const char* showingParameter = "Showing";

    void Awake() override;
    void OnDestroy() override;

private:
    Routine HideAndShowAgain();

    Ref<Animator> _animator;
    Subscription _subscription;
};
