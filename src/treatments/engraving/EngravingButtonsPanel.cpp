/*
 * Fades the button panel with the cleaning stage. The stage event sets _showing and switches input
 * at once, while Update brings the alpha along over the next frames.
 */
#include "treatments/engraving/EngravingButtonsPanel.h"

#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "teeth/TeethController.h"

void EngravingButtonsPanel::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
    if (_canvasGroup == nullptr)
        Log::Error("EngravingButtonsPanel " + name() + ": no CanvasGroup on its object");
    if (_canvasGroup != nullptr) {
        // Input is off until a stage event turns it on, so the panel takes no touches before the
        // first engraving stage.
        _canvasGroup->interactable = false;
        _canvasGroup->blocksRaycasts = false;
    }
    _subscriptions.push_back(TeethController::CleaningStageChanged.Subscribe(
        [this](ToothIssueDefinition current, ToothIssueDefinition, int) {
            _showing = current == ToothIssueDefinition::Engravings;
            if (_canvasGroup == nullptr) return;
            _canvasGroup->interactable = _showing;
            _canvasGroup->blocksRaycasts = _showing;
        }));
}

void EngravingButtonsPanel::Update() {
    if (_canvasGroup == nullptr) return;
    _canvasGroup->alpha =
        Mathf::MoveTowards(_canvasGroup->alpha, _showing ? 1.0f : 0.0f, Time::deltaTime() * 3);
}
