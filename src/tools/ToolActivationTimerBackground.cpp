/*
 * Switches the image on for nonzero activation progress and off at exactly zero.
 */
#include "tools/ToolActivationTimerBackground.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tools/ToolsController.h"

void ToolActivationTimerBackground::Awake() {
    _transformCached = GetComponent<RectTransform>();
    _backgroundImage = GetComponent<Image>();
    // Leaving before the subscription means the handler can use the image without a null check.
    if (_backgroundImage == nullptr) return;
    _backgroundImage->SetEnabled(false);
    _subscriptions.push_back(ToolsController::ActivationProgressChanged.Subscribe(
        [this](float progress) { _backgroundImage->SetEnabled(progress != 0); }));
}
