/*
 * Lays out one slot whenever the level's issue kinds are announced, using their number alone. A
 * slot beyond that number is made transparent, not deactivated, and is still given a position.
 */
#include "tasks/TaskWidget.h"

#include "platform/log/Log.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "teeth/TeethController.h"

void TaskWidget::Awake() {
    _transformCached = &transform();
    _canvasGroup = GetComponent<CanvasGroup>();
    if (_canvasGroup == nullptr) Log::Error("TaskWidget " + name() + ": no CanvasGroup on its object");
    _subscriptions.push_back(TeethController::DefinedLevelIssues.Subscribe(
        [this](const std::vector<ToothIssueDefinition>& levelIssues) { OnLevelIssuesDefined(levelIssues); }));
}

void TaskWidget::OnLevelIssuesDefined(const std::vector<ToothIssueDefinition>& levelIssues) {
    const int m = static_cast<int>(levelIssues.size());
    _showing = taskOrder < m;
    if (_canvasGroup != nullptr) _canvasGroup->alpha = _showing ? 1.0f : 0.0f;
    _currentAmountOfTasks = m;
    // Slots stand 200 apart, and the row shifts left by 100 for each task after the first. Three
    // tasks give -200, 0 and 200; a single one gives 0.
    const float x = _distanceBetweenTasks * taskOrder - _moveLeftPerTaskDistance * (m - 1);
    _transformCached->SetLocalPosition(Vector3(x, 0, 0));
    // An interface object is placed by its rect: put its pivot where that local position is.
    if (auto* rect = GetComponent<RectTransform>()) {
        // Shifts by the difference, so the anchors need not be known: a pivot at 50 that should be
        // at 200 moves by 150.
        rect->anchoredPosition = rect->anchoredPosition + (Vector2(x, 0) - rect->localPivotPosition());
    }
}
