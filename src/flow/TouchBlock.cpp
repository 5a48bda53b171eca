/*
 * Shows a CanvasGroup cover on StageFinished and hides it again on BecameActive, both through
 * SetBlocking.
 */
#include "flow/TouchBlock.h"

#include "flow/StageFinishedWindow.h"
#include "flow/StagesController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

void TouchBlock::Awake() {
    _cg = GetComponent<CanvasGroup>();
    if (_cg == nullptr) {
        Log::Error("TouchBlock " + name() + ": no CanvasGroup on its object");
        // Leaving before the subscriptions are made is what lets SetBlocking use _cg without a
        // null check.
        return;
    }
    SetBlocking(false);
    _subscriptions.push_back(
        StagesController::StageFinished.Subscribe([this](int, bool, bool) { SetBlocking(true); }));
    _subscriptions.push_back(StageFinishedWindow::BecameActive.Subscribe([this] { SetBlocking(false); }));
}

void TouchBlock::SetBlocking(bool blocking) {
    _cg->alpha = blocking ? 1.0f : 0.0f;
    _cg->interactable = blocking;
    _cg->blocksRaycasts = blocking;
}
